/*
 * Holds the state of one block: its owner pool, memory, size and pin flags. The pointers are plain
 * and there is no destructor, so the memory must be freed or handed on before a record is deleted.
 */
#ifndef MRM_IMPL_MRM_BLOCKRECORD_H
#define MRM_IMPL_MRM_BLOCKRECORD_H

#include <cstdint>

#include "mrm/mrm_LargeBlockPool.h"
#include "typ/mem_AllocationOperators.h"

// One block of the block store.
struct mrm_BlockRecord : public mem_AllocationOperators {
  // Pinned, or never unpinned.
  static int const kNoReleaseType = 2;

  mrm_BlockRecord(mrm_MemBlockID id, mrm_LargeBlockPool* owner, int64_t size)
      : m_Id(id),
        m_Owner(owner),
        m_Data(nullptr),
        m_Size(size),
        m_Allocated(false),
        m_Pinned(false),
        m_ReleaseType(kNoReleaseType),
        m_Discarded(false) {}

  mrm_MemBlockID m_Id;
  mrm_LargeBlockPool* m_Owner;
  // Stays null for an accounting block, even while that is pinned.
  void* m_Data;
  int64_t m_Size;
  bool m_Allocated;
  bool m_Pinned;
  int m_ReleaseType;
  bool m_Discarded;
};

#endif
