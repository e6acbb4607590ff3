/*
 * Converts a small-block capacity into the large-block capacity its provider needs, in whole
 * blocks.
 */
#include "mrm/mrm_ToLargeCapacity.h"

#include "mrm/impl/mrm_BlockRounding.h"
#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_SmallBlockCapacity.h"

namespace {

double BlockBytes(double bytes) { return double(mrm_RoundUpToBlock(mrm_TruncateBytes(bytes))); }

}  // namespace

mrm_Capacity mrm_ToLargeCapacity(mrm_SmallBlockCapacity const& capacity) {
  mrm_Capacity large;
  // Tested first, so an unlimited pool skips the bounds and the overhead.
  if (capacity.m_Unlimited) return large.SetUnlimited();
  double overhead = capacity.m_OverheadFactor * capacity.m_OutToClientHi;
  // A small pool still carries the minimum overhead.
  if (overhead < capacity.m_OverheadMin) overhead = capacity.m_OverheadMin;
  return large.SetLoHi(BlockBytes(capacity.m_OutToClientLo), BlockBytes(capacity.m_OutToClientHi + overhead));
}
