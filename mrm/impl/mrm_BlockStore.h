#ifndef MRM_IMPL_MRM_BLOCKSTORE_H
#define MRM_IMPL_MRM_BLOCKSTORE_H

#include <cstdint>

#include "mrm/impl/mrm_BlockRecord.h"
#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/mrm_Consumption.h"
#include "mrm/mrm_IntBtree.h"
#include "mrm/mrm_LargeBlockPool.h"

// The blocks of every large-block pool of a manager, by id, and the job's
// total consumption. Each change of a block's counts goes to its pool's
// consumption and to the total alike.
class mrm_BlockStore {
 public:
  mrm_BlockStore();
  // Frees the memory of every block still acquired.
  ~mrm_BlockStore();
  mrm_BlockStore(mrm_BlockStore const&) = delete;
  mrm_BlockStore& operator=(mrm_BlockStore const&) = delete;

  // A new block of the pool, of size bytes, without memory. A failed
  // allocation (std::bad_alloc) changes nothing.
  mrm_MemBlockID Declare(mrm_LargeBlockPool& pool, int64_t size);
  // The record of the id, or null.
  mrm_BlockRecord* Find(mrm_MemBlockID id) const;
  // Counts the block as pinned (pin) or unpinned (!pin) under its release
  // type, bytes of it.
  void CountPin(mrm_BlockRecord& record, bool pin, double bytes);
  // Takes the record out and frees its slot; the memory is the caller's.
  void Remove(mrm_BlockRecord* record);
  // Grows the provider's accounting block id by d bytes: a new block pinned
  // without memory when id is 0, else more pinned bytes for the same block.
  void Extend(int64_t d, mrm_LargeBlockPool& provider, mrm_MemBlockID& id);

  mrm_Consumption const& ConstGetTotal() const { return m_Total; }

  // Counts a pin (+1) or unpin (-1) of bytes with release type in one
  // consumption record; pinCount says whether the pinned blocks count too.
  static void Count(mrm_Consumption& consumption, int sign, double bytes, int releaseType, bool pinCount);

 private:
  typedef omi_Btree<mrm_Int, int> IdMap;

  mrm_MemBlockID NextId();

  IdMap m_IdToSlot;
  mrm_GrowArray<mrm_BlockRecord*> m_Slots;
  mrm_GrowArray<int> m_FreeSlots;
  mrm_MemBlockID m_LastId;
  mrm_Consumption m_Total;
};

#endif
