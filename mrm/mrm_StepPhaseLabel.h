#ifndef MRM_MRM_STEPPHASELABEL_H
#define MRM_MRM_STEPPHASELABEL_H

#include "mrm/mrm_Label.h"
#include "typ/plintor_api.h"

// The label of type key 3, naming a step: a top-level phase of a schedule.
// It prints as "mrm_Step/" and the step.
class PLINTOR_API mrm_StepPhaseLabel : public mrm_Label {
 public:
  explicit mrm_StepPhaseLabel(int const& step) : mrm_Label(TypeKey()) { UField(0) = step; }
  static short TypeKey() { return 3; }
  // The printer registered for the type key.
  static void PrintLabel(aio_ostream& os, mrm_Label const& label);
};

#endif
