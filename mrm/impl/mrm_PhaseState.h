#ifndef MRM_IMPL_MRM_PHASESTATE_H
#define MRM_IMPL_MRM_PHASESTATE_H

#include "mrm/mrm_Label.h"
#include "mrm/mrm_LabelBtree.h"
#include "typ/mem_AllocationOperators.h"

// A phase that has begun and not ended, with the pools started in it.
class mrm_PhaseState : public mem_AllocationOperators {
 public:
  mrm_PhaseState(mrm_Label const& label, bool scheduled) : m_Label(label), m_Scheduled(scheduled) {}

  mrm_Label m_Label;
  // Pool label to 1.
  omi_Btree<mrm_Label, int> m_Pools;
  // Entered through the adopted schedule.
  bool m_Scheduled;
};

#endif
