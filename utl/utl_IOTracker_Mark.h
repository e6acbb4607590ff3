#ifndef UTL_UTL_IOTRACKER_MARK_H
#define UTL_UTL_IOTRACKER_MARK_H

#include "typ/plintor_api.h"

extern "C" {
// Sets a mark with the label on the process's I/O tracker, if there is one
// (the tracker's holder is created on the first call).
PLINTOR_API void utl_IOTracker_Mark(char const* label);
}

#endif
