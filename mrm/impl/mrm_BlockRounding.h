#ifndef MRM_IMPL_MRM_BLOCKROUNDING_H
#define MRM_IMPL_MRM_BLOCKROUNDING_H

#include <cstdint>

// n rounded up to the next multiple of 64 KiB (n + 65535, low 16 bits
// cleared), in 64 bits so that nothing near the 32-bit limit overflows.
inline int64_t mrm_RoundUpToBlock(int64_t n) { return (n + 65535) & ~int64_t(65535); }

#endif
