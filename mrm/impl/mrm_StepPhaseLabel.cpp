/*
 * Prints a step label from its first int field: 7 gives mrm_Step/7.
 */
#include "mrm/mrm_StepPhaseLabel.h"

#include "typ/aio_StreamShortcuts.h"

void mrm_StepPhaseLabel::PrintLabel(aio_ostream& os, mrm_Label const& label) {
  os << "mrm_Step/" << label.ConstGetUField(0);
}
