#ifndef MRM_IMPL_MRM_BLOCKROUNDING_H
#define MRM_IMPL_MRM_BLOCKROUNDING_H

#include <cmath>
#include <cstdint>

// n rounded up to the next multiple of 64 KiB (n + 65535, low 16 bits
// cleared), in 64 bits so that nothing near the 32-bit limit overflows.
inline int64_t mrm_RoundUpToBlock(int64_t n) { return (n + 65535) & ~int64_t(65535); }

// An amount of bytes truncated toward zero; NaN gives 0 and the magnitude is
// capped at 2^62, itself a whole number of blocks.
inline int64_t mrm_TruncateBytes(double bytes) {
  double const limit = 4611686018427387904.0;  // 2^62
  if (std::isnan(bytes)) return 0;
  if (bytes >= limit) return int64_t(1) << 62;
  if (bytes <= -limit) return -(int64_t(1) << 62);
  return int64_t(bytes);
}

#endif
