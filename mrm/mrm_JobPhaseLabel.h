#ifndef MRM_MRM_JOBPHASELABEL_H
#define MRM_MRM_JOBPHASELABEL_H

#include "mrm/mrm_Label.h"
#include "typ/plintor_api.h"

// The label of type key 1, naming the job as a whole: the root phase of every
// schedule. It prints as "mrm_JobPhase" whatever its fields hold.
class PLINTOR_API mrm_JobPhaseLabel : public mrm_Label {
 public:
  mrm_JobPhaseLabel() : mrm_Label(TypeKey()) {}
  static short TypeKey() { return 1; }
  // The printer registered for the type key.
  static void PrintLabel(aio_ostream& os, mrm_Label const& label);
};

#endif
