/*
 * Carries a pool's blocks through their life: Declare reserves an id, Acquire gets the memory and
 * pins it, Pin and Unpin switch its state, Discard frees the memory but keeps the id, and Release
 * gives up both. The records live in a shared block store, which the pool points to and does not
 * delete. Each step changes the record's flags and the counts together. Calls that do not fit the
 * block's state do nothing.
 */
#include "mrm/mrm_LargeBlockPool.h"

#include "mrm/impl/mrm_BlockRecord.h"
#include "mrm/impl/mrm_BlockRounding.h"
#include "mrm/impl/mrm_BlockStore.h"
#include "mrm/mrm_Pool.h"
#include "vessik/mem_Alloc.h"

int mrm_LargeBlockPool::RoundToBlock(int n) { return RoundToBlock_inl(n); }

int mrm_LargeBlockPool::RoundToBlock_inl(int n) {
  // Rounded in 64 bits before the cap, so an n near the int limit does not overflow: 1 gives
  // 65536, and 65536 stays as it is.
  int64_t const rounded = mrm_RoundUpToBlock(n);
  return rounded > kLargestBlockSize ? kLargestBlockSize : int(rounded);
}

mrm_LargeBlockPool::mrm_LargeBlockPool(mrm_BlockStore& store, mrm_Label const& label, mrm_Label const& phase,
                                       mrm_Capacity const& capacity, int alternative)
    : m_Store(&store),
      m_Capacity(capacity),
      m_Label(label),
      m_PhaseLabel(phase),
      m_Alternative(alternative),
      m_Active(true),
      m_SmallBlockPool(nullptr) {}

mrm_LargeBlockPool::~mrm_LargeBlockPool() { delete m_SmallBlockPool; }

mrm_MemBlockID mrm_LargeBlockPool::Declare(int size) {
  // 0 is the id that finds no block, so later calls with it have no effect.
  if (size < 0) return 0;
  return m_Store->Declare(*this, RoundToBlock(size));
}

bool mrm_LargeBlockPool::Acquire(mrm_MemBlockID id) {
  mrm_BlockRecord* record = m_Store->Find(id);
  if (!record || record->m_Allocated) return false;
  void* data = mem_Malloc(size_t(record->m_Size));
  // True means that the memory could not be had; the record is still untouched, so Acquire may be
  // tried again. An unknown or already acquired block gives false.
  if (!data) return true;
  record->m_Data = data;
  record->m_Allocated = true;
  record->m_Pinned = true;
  record->m_Discarded = false;
  m_Store->CountPin(*record, true, double(record->m_Size));
  return false;
}

bool mrm_LargeBlockPool::Pin(mrm_MemBlockID id) {
  mrm_BlockRecord* record = m_Store->Find(id);
  if (!record || record->m_Pinned || !record->m_Allocated) return false;
  record->m_Pinned = true;
  // Counted before the release type is reset, because CountPin needs the old type to take the
  // bytes out of the right unpinned sum.
  m_Store->CountPin(*record, true, double(record->m_Size));
  record->m_ReleaseType = mrm_BlockRecord::kNoReleaseType;
  return false;
}

bool mrm_LargeBlockPool::Unpin(mrm_MemBlockID id, mrm_ReleaseType type) {
  mrm_BlockRecord* record = m_Store->Find(id);
  if (!record || !record->m_Pinned || (type != mrm_ReleaseType0 && type != mrm_ReleaseType1)) return false;
  // Set before counting, so that the bytes land in the unpinned sum of the new type.
  record->m_ReleaseType = type;
  record->m_Pinned = false;
  m_Store->CountPin(*record, false, double(record->m_Size));
  return false;
}

bool mrm_LargeBlockPool::Discard(mrm_MemBlockID id) {
  mrm_BlockRecord* record = m_Store->Find(id);
  if (!record || !record->m_Data) return false;
  mem_Free(record->m_Data);
  record->m_Data = nullptr;
  // An unpinned block is first counted as pinned, which empties its unpinned sum; the common unpin
  // below, now without a release type, then removes the bytes altogether.
  if (!record->m_Pinned) {
    m_Store->CountPin(*record, true, double(record->m_Size));
    record->m_ReleaseType = mrm_BlockRecord::kNoReleaseType;
  }
  m_Store->CountPin(*record, false, double(record->m_Size));
  record->m_Allocated = false;
  record->m_Pinned = false;
  // The record keeps its size and id, so Acquire can give the block new memory.
  record->m_Discarded = true;
  return false;
}

bool mrm_LargeBlockPool::Release(mrm_MemBlockID& id) {
  mrm_BlockRecord* record = m_Store->Find(id);
  if (!record) return false;
  // Must come before Remove, which deletes the record without freeing its memory.
  if (record->m_Data) {
    Discard(id);
  } else if (record->m_Pinned) {
    // An accounting block: pinned without memory.
    m_Store->CountPin(*record, false, double(record->m_Size));
    record->m_Allocated = false;
    record->m_Pinned = false;
  }
  m_Store->Remove(record);
  id = 0;
  return false;
}

// Drops the record without freeing the block's memory. The pointer is lost with the record, so a
// caller who wants to keep the memory must fetch it first.
void mrm_LargeBlockPool::FakeRelease(mrm_MemBlockID& id) {
  mrm_BlockRecord* record = m_Store->Find(id);
  if (!record) return;
  if (record->m_Pinned) m_Store->CountPin(*record, false, double(record->m_Size));
  record->m_Allocated = false;
  record->m_Pinned = false;
  record->m_Discarded = true;
  m_Store->Remove(record);
  id = 0;
}

void* mrm_LargeBlockPool::GetPointer(mrm_MemBlockID id) {
  mrm_BlockRecord* record = m_Store->Find(id);
  // Null for an unpinned block, though its memory still exists, and for an accounting block, which
  // has none.
  return record && record->m_Pinned ? record->m_Data : nullptr;
}

int mrm_LargeBlockPool::GetSize(mrm_MemBlockID id) const {
  mrm_BlockRecord const* record = m_Store->Find(id);
  if (!record) return 0;
  // Extend can grow an accounting block past the limit that Declare applies here, hence the cap.
  return record->m_Size > kLargestBlockSize ? kLargestBlockSize : int(record->m_Size);
}

bool mrm_LargeBlockPool::TransferMemory(mrm_MemBlockID id, mrm_LargeBlockPool& source, mrm_LargeBlockPool& target) {
  mrm_BlockRecord* record = source.m_Store->Find(id);
  // True means that the block changed owner, unlike the result of Acquire, where true reports
  // failure.
  if (!record || record->m_Owner != &source) return false;
  double const size = double(record->m_Size);
  mrm_Consumption& from = source.m_Consumption;
  mrm_Consumption& to = target.m_Consumption;
  if (record->m_Pinned) {
    // Books on the two pools directly instead of through CountPin, as the total does not change.
    // The record stays in the source's store, so both pools must share one.
    mrm_BlockStore::Count(from, -1, size, mrm_BlockRecord::kNoReleaseType, true);
    mrm_BlockStore::Count(to, 1, size, mrm_BlockRecord::kNoReleaseType, true);
  } else if (record->m_Allocated && record->m_ReleaseType != mrm_BlockRecord::kNoReleaseType) {
    bool const type1 = record->m_ReleaseType == mrm_ReleaseType1;
    (type1 ? from.m_Type1UnpinnedBytes : from.m_Type0UnpinnedBytes) -= size;
    (type1 ? to.m_Type1UnpinnedBytes : to.m_Type0UnpinnedBytes) += size;
  }
  --from.m_BlockCount;
  ++to.m_BlockCount;
  record->m_Owner = &target;
  return true;
}

mrm_Capacity mrm_GetCapacity(mrm_LargeBlockPool const& pool) { return pool.m_Capacity; }

mrm_Consumption mrm_GetConsumption(mrm_LargeBlockPool const& pool) { return pool.m_Consumption; }
