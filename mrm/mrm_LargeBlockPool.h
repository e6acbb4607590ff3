#ifndef MRM_MRM_LARGEBLOCKPOOL_H
#define MRM_MRM_LARGEBLOCKPOOL_H

#include "typ/plintor_api.h"

// A pool of 64 KiB-aligned blocks.
class PLINTOR_API mrm_LargeBlockPool {
 public:
  // The largest multiple of 64 KiB in 32 bits.
  static int const kLargestBlockSize = 2147418112;

  // n rounded up to the next multiple of 64 KiB, at most kLargestBlockSize.
  static int RoundToBlock(int n);
  static int RoundToBlock_inl(int n);
};

#endif
