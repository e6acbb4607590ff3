#include "mrm/mrm_LargeBlockPool.h"

#include "mrm/impl/mrm_BlockRounding.h"

int mrm_LargeBlockPool::RoundToBlock(int n) { return RoundToBlock_inl(n); }

int mrm_LargeBlockPool::RoundToBlock_inl(int n) {
  int64_t const rounded = mrm_RoundUpToBlock(n);
  return rounded > kLargestBlockSize ? kLargestBlockSize : int(rounded);
}
