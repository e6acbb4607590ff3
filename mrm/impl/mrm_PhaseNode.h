#ifndef MRM_IMPL_MRM_PHASENODE_H
#define MRM_IMPL_MRM_PHASENODE_H

#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/impl/mrm_PoolUse.h"
#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Label.h"
#include "typ/mem_AllocationOperators.h"

// One phase of a schedule's phase tree; it owns its children.
class mrm_PhaseNode : public mem_AllocationOperators {
 public:
  explicit mrm_PhaseNode(mrm_Label const& label) : m_Label(label) {}
  // Children before their parent.
  ~mrm_PhaseNode();
  mrm_PhaseNode(mrm_PhaseNode const&) = delete;
  mrm_PhaseNode& operator=(mrm_PhaseNode const&) = delete;

  // The child with the label, or null.
  mrm_PhaseNode* FindChild(mrm_Label const& label) const;
  // The pool use with the label, or null.
  mrm_PoolUse* FindPoolUse(mrm_Label const& label);

  mrm_Label m_Label;
  mrm_GrowArray<mrm_PoolUse> m_PoolUses;
  // In order of definition.
  mrm_GrowArray<mrm_PhaseNode*> m_Children;
  // Memory of this phase's own pools, and with its sub-phases.
  mrm_Capacity m_Exclusive;
  mrm_Capacity m_Inclusive;
};

#endif
