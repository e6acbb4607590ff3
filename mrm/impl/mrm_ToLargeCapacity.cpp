#include "mrm/mrm_ToLargeCapacity.h"

#include <cmath>

#include "mrm/impl/mrm_BlockRounding.h"
#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_SmallBlockCapacity.h"

namespace {

// Truncated toward zero; NaN gives 0 and the magnitude is capped at 2^62,
// itself a whole number of blocks.
int64_t TruncateBytes(double bytes) {
  double const limit = 4611686018427387904.0;  // 2^62
  if (std::isnan(bytes)) return 0;
  if (bytes >= limit) return int64_t(1) << 62;
  if (bytes <= -limit) return -(int64_t(1) << 62);
  return int64_t(bytes);
}

double BlockBytes(double bytes) { return double(mrm_RoundUpToBlock(TruncateBytes(bytes))); }

}  // namespace

mrm_Capacity mrm_ToLargeCapacity(mrm_SmallBlockCapacity const& capacity) {
  mrm_Capacity large;
  if (capacity.m_Unlimited) return large.SetUnlimited();
  double overhead = capacity.m_OverheadFactor * capacity.m_OutToClientHi;
  if (overhead < capacity.m_OverheadMin) overhead = capacity.m_OverheadMin;
  return large.SetLoHi(BlockBytes(capacity.m_OutToClientLo), BlockBytes(capacity.m_OutToClientHi + overhead));
}
