/*
 * Passes a label to the tracker, or does nothing when tracking is off.
 */
#include "utl/utl_IOTracker_Mark.h"

#include "utl/utl_IOTracker_Container.h"

void utl_IOTracker_Mark(char const* label) {
  if (utl_IOTracker* tracker = utl_IOTracker_Container::Instance().GetIOTracker()) tracker->Mark(label);
}
