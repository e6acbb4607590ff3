#ifndef MRM_MRM_POOL_H
#define MRM_MRM_POOL_H

#include <cstdint>

#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "mrm/mrm_SmallBlockConsumption.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A pool of small allocations riding on the large-block pool of its label,
// its provider. The memory comes from the core library's allocator, each
// allocation behind a 16-byte header that keeps it 16-aligned; the provider
// counts the pool's need (bytes out to clients times 1 + the overhead factor,
// at least the overhead minimum, in whole 64 KiB blocks) in an accounting
// block that never shrinks while the pool runs. Headers are not counted.
//
// Started and shut down through mrm_PoolFactory; owned by its provider.
class PLINTOR_API mrm_Pool : public mem_AllocationOperators {
 public:
  // n bytes; null for a negative n or when the allocator has none, and then
  // nothing is counted.
  void* Alloc(long long n);
  // Memory from Alloc of this pool; null is ignored. Memory handed out
  // before the pool was last started goes back uncounted, since the start
  // set the consumption to zero.
  void Free(void* p);

  mrm_Label const& ConstGetLabel() const;
  mrm_LargeBlockPool* ConstGetProvider() const { return m_Provider; }

  mrm_Pool(mrm_Pool const&) = delete;
  mrm_Pool& operator=(mrm_Pool const&) = delete;

 private:
  friend class mrm_LargeBlockPool;
  friend class mrm_ManagerI;
  friend mrm_SmallBlockCapacity mrm_GetCapacity(mrm_Pool const& pool);
  friend mrm_SmallBlockConsumption mrm_GetConsumption(mrm_Pool const& pool);

  mrm_Pool(mrm_LargeBlockPool& provider, mrm_SmallBlockCapacity const& capacity);
  ~mrm_Pool() {}

  // The need, in bytes, for the bytes out to client now.
  int64_t Need() const;

  mrm_LargeBlockPool* m_Provider;
  mrm_SmallBlockCapacity m_Capacity;
  mrm_SmallBlockConsumption m_Consumption;
  mrm_MemBlockID m_AccountingBlock;
  // Counts the start-ups; each allocation's header records the one it was
  // made under.
  uint64_t m_Generation;
};

PLINTOR_API mrm_SmallBlockCapacity mrm_GetCapacity(mrm_Pool const& pool);
PLINTOR_API mrm_SmallBlockConsumption mrm_GetConsumption(mrm_Pool const& pool);

#endif
