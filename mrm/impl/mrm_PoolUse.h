#ifndef MRM_IMPL_MRM_POOLUSE_H
#define MRM_IMPL_MRM_POOLUSE_H

#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Label.h"
#include "mrm/mrm_SmallBlockCapacity.h"

// One pool declared in one phase of a schedule, with the capacity of each of
// its alternatives in order of growing size.
struct mrm_PoolUse {
  enum Kind { kNone = 0, kLargeBlock = 1, kSmallBlock = 2 };

  mrm_PoolUse() : m_Kind(kNone), m_SelectedAlt(-1) {}
  mrm_PoolUse(mrm_Label const& label, int kind) : m_Label(label), m_Kind(kind), m_SelectedAlt(-1) {}

  mrm_Label m_Label;
  int m_Kind;
  // The large-block capacity of each alternative; for a small-block pool
  // the conversion of its stated capacity.
  mrm_GrowArray<mrm_Capacity> m_Alts;
  // Small-block pools only: the stated capacity of each alternative.
  mrm_GrowArray<mrm_SmallBlockCapacity> m_SmallBlockAlts;
  // The selected alternative; the first when the analysis selected none.
  int SelectedOrFirst() const { return m_SelectedAlt < 0 || m_SelectedAlt >= m_Alts.Count() ? 0 : m_SelectedAlt; }

  // Set by the analysis; -1 until then.
  int m_SelectedAlt;
};

#endif
