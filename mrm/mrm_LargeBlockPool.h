#ifndef MRM_MRM_LARGEBLOCKPOOL_H
#define MRM_MRM_LARGEBLOCKPOOL_H

#include <cstdint>

#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Consumption.h"
#include "mrm/mrm_Label.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class mrm_BlockStore;
class mrm_Pool;

// Names a block of a large-block pool; 0 names none.
typedef uint32_t mrm_MemBlockID;
// The kind of an unpin: it decides which unpinned bytes the block counts in.
enum mrm_ReleaseType { mrm_ReleaseType0 = 0, mrm_ReleaseType1 = 1 };

// A pool of big blocks, each a multiple of 64 KiB. A block is declared
// without memory, gets it when acquired, and is then pinned (in use) or
// unpinned (kept); discarding frees the memory and keeps the block, releasing
// takes it out. The pool counts its blocks in its consumption, and the
// manager's block store counts every pool's blocks as the job's consumption.
// The capacity is for the caller's information; nothing is refused for it.
//
// Transitions that would make the counts wrong change nothing: acquiring a
// block that has memory, pinning a block that is pinned or has no memory,
// unpinning one that is not pinned. So does every operation on an id that
// names no block of the store (GetSize gives 0, GetPointer null). The
// operations answer false, except that Acquire answers true when the
// allocator gives no memory, and TransferMemory true when the block moved.
//
// Pools are started and shut down through mrm_LargeBlockPoolFactory and
// deleted by the manager. Used from one thread at a time.
class PLINTOR_API mrm_LargeBlockPool : public mem_AllocationOperators {
 public:
  // The largest multiple of 64 KiB in 32 bits.
  static int const kLargestBlockSize = 2147418112;

  // n rounded up to the next multiple of 64 KiB, at most kLargestBlockSize.
  static int RoundToBlock(int n);
  static int RoundToBlock_inl(int n);

  // A new block of the size rounded up to 64 KiB, without memory; 0 for a
  // negative size.
  mrm_MemBlockID Declare(int size);
  bool Acquire(mrm_MemBlockID id);
  bool Pin(mrm_MemBlockID id);
  bool Unpin(mrm_MemBlockID id, mrm_ReleaseType type);
  // Frees the block's memory; the block stays declared.
  bool Discard(mrm_MemBlockID id);
  // Frees the memory and takes the block out; id becomes 0.
  bool Release(mrm_MemBlockID& id);

  // The block's memory while it is pinned, else null.
  void* GetPointer(mrm_MemBlockID id);
  // The block's size, at most kLargestBlockSize.
  int GetSize(mrm_MemBlockID id) const;
  // The schedule's alternative the pool was started with; -1 for a spot
  // start-up.
  int GetAltNumber() const { return m_Alternative; }
  mrm_Label const& ConstGetLabel() const { return m_Label; }

  // Moves a block of source to target, with its counts; false when source
  // does not own it.
  static bool TransferMemory(mrm_MemBlockID id, mrm_LargeBlockPool& source, mrm_LargeBlockPool& target);

  void TestCheckMyScope() {}

  // The capacity is limited and the pinned bytes plus the type-1 unpinned
  // bytes exceed its hi.
  bool IsOverCapacity() const {
    return !m_Capacity.ConstGetUnlimited() &&
           m_Consumption.m_PinnedBytes + m_Consumption.m_Type1UnpinnedBytes > m_Capacity.ConstGetHi();
  }

  mrm_LargeBlockPool(mrm_LargeBlockPool const&) = delete;
  mrm_LargeBlockPool& operator=(mrm_LargeBlockPool const&) = delete;

 private:
  friend class mrm_BlockStore;
  friend class mrm_ManagerI;
  friend class mrm_Pool;
  friend class mrm_PoolFactory;
  friend mrm_Capacity mrm_GetCapacity(mrm_LargeBlockPool const& pool);
  friend mrm_Consumption mrm_GetConsumption(mrm_LargeBlockPool const& pool);

  mrm_LargeBlockPool(mrm_BlockStore& store, mrm_Label const& label, mrm_Label const& phase, mrm_Capacity const& capacity,
                     int alternative);
  // Deletes the small-block pool.
  ~mrm_LargeBlockPool();

  // Takes the block out without freeing memory: the small-block pool's
  // accounting block has none.
  void FakeRelease(mrm_MemBlockID& id);

  mrm_BlockStore* m_Store;
  mrm_Capacity m_Capacity;
  mrm_Label m_Label;
  mrm_Label m_PhaseLabel;
  int m_Alternative;
  mrm_Consumption m_Consumption;
  bool m_Active;
  mrm_Pool* m_SmallBlockPool;
};

PLINTOR_API mrm_Capacity mrm_GetCapacity(mrm_LargeBlockPool const& pool);
PLINTOR_API mrm_Consumption mrm_GetConsumption(mrm_LargeBlockPool const& pool);

#endif
