/*
 * Keeps block records in a slot array, with a B-tree from id to slot and a list of free slots for
 * reuse. Declare creates a record and enters it, Find goes from id to slot to record, and Remove
 * undoes the entry. Pinned and unpinned bytes are booked separately, through Count and CountPin,
 * so a caller must take a block's bytes out of the counts before removing it.
 */
#include "mrm/impl/mrm_BlockStore.h"

#include "mrm/impl/mrm_BlockRounding.h"
#include "vessik/mem_Alloc.h"

mrm_BlockStore::mrm_BlockStore() : m_LastId(0) {}

mrm_BlockStore::~mrm_BlockStore() {
  for (int i = 0; i < m_Slots.Count(); ++i) {
    mrm_BlockRecord* record = m_Slots.At(i);
    if (!record) continue;
    mem_Free(record->m_Data);
    delete record;
  }
}

mrm_MemBlockID mrm_BlockStore::NextId() {
  mrm_MemBlockID id = m_LastId;
  // Skips 0, which Find takes as no block, and ids still in use.
  do {
    ++id;
  } while (id == 0 || m_IdToSlot.IsMember(mrm_Int(id)));
  return id;
}

mrm_MemBlockID mrm_BlockStore::Declare(mrm_LargeBlockPool& pool, int64_t size) {
  mrm_MemBlockID const id = NextId();
  mrm_BlockRecord* record = new mrm_BlockRecord(id, &pool, size);
  bool const reuse = m_FreeSlots.Count() > 0;
  int slot;
  try {
    if (reuse) {
      slot = m_FreeSlots.Last();
    } else {
      m_Slots.Append(nullptr);
      slot = m_Slots.Count() - 1;
    }
    m_IdToSlot.Insert(mrm_Int(id), slot);
  } catch (...) {
    // With no free slot every existing slot holds a record, so a null last slot can only be the
    // one just appended.
    if (!reuse && m_Slots.Count() > 0 && !m_Slots.Last()) m_Slots.RemoveLast();
    delete record;
    throw;
  }
  // Taken off the list only once the insert has succeeded, so a failure leaves the slot free.
  if (reuse) m_FreeSlots.RemoveLast();
  m_Slots.At(slot) = record;
  m_LastId = id;
  ++pool.m_Consumption.m_BlockCount;
  ++m_Total.m_BlockCount;
  return id;
}

mrm_BlockRecord* mrm_BlockStore::Find(mrm_MemBlockID id) const {
  if (id == 0) return nullptr;
  int const slot = m_IdToSlot.ConstGet(mrm_Int(id));
  return slot < 0 ? nullptr : m_Slots.At(slot);
}

void mrm_BlockStore::Count(mrm_Consumption& consumption, int sign, double bytes, int releaseType, bool pinCount) {
  double const signedBytes = sign * bytes;
  if (pinCount) consumption.m_PinnedBlockCount += sign;
  consumption.m_PinnedBytes += signedBytes;
  // Bytes move between pinned and unpinned: unpinning 65536 bytes with type 1 has signedBytes =
  // -65536, which lowers the pinned bytes and raises the type 1 bytes by 65536.
  if (releaseType == 1) consumption.m_Type1UnpinnedBytes -= signedBytes;
  if (releaseType == 0) consumption.m_Type0UnpinnedBytes -= signedBytes;
  if (consumption.m_PinnedBytes > consumption.m_PeakPinnedBytes)
    consumption.m_PeakPinnedBytes = consumption.m_PinnedBytes;
}

void mrm_BlockStore::CountPin(mrm_BlockRecord& record, bool pin, double bytes) {
  int const sign = pin ? 1 : -1;
  Count(record.m_Owner->m_Consumption, sign, bytes, record.m_ReleaseType, true);
  Count(m_Total, sign, bytes, record.m_ReleaseType, true);
}

void mrm_BlockStore::Remove(mrm_BlockRecord* record) {
  int const slot = m_IdToSlot.ConstGet(mrm_Int(record->m_Id));
  // The free list grows first, so a failed allocation leaves the block in.
  m_FreeSlots.Append(slot);
  m_IdToSlot.Remove(mrm_Int(record->m_Id));
  m_Slots.At(slot) = nullptr;
  --record->m_Owner->m_Consumption.m_BlockCount;
  --m_Total.m_BlockCount;
  delete record;
}

void mrm_BlockStore::Extend(int64_t d, mrm_LargeBlockPool& provider, mrm_MemBlockID& id) {
  mrm_BlockRecord* record = Find(id);
  if (!record) {
    // Only the first amount is rounded: d = 100 makes a block of 65536 bytes, and a further 100
    // makes it 65636.
    id = Declare(provider, mrm_RoundUpToBlock(d));
    record = Find(id);
    record->m_Allocated = true;
    record->m_Pinned = true;
    CountPin(*record, true, double(record->m_Size));
    return;
  }
  Count(record->m_Owner->m_Consumption, 1, double(d), mrm_BlockRecord::kNoReleaseType, false);
  Count(m_Total, 1, double(d), mrm_BlockRecord::kNoReleaseType, false);
  record->m_Size += d;
}
