#include "cls/cls_Uid.h"

#include <atomic>
#include <cstddef>
#include <new>

#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "vessik/mem_Alloc.h"

// One thread's catalog entries. Chunks of 2048 entries are allocated as
// needed and freed only with the pool. The thread's own releases go on the
// free list without a lock; releases on other threads push the entry on the
// remote list, a lock-free stack that the owner takes whole when its free
// list runs dry.
class cls_UidPool : public thr_ThreadSingleton<cls_UidPool>, public mem_AllocationOperators {
 public:
  static constexpr uint32_t k_ChunkEntries = 2048;

  // A fresh entry of the calling thread's pool, count 1, anchor a ring of
  // one. The pool is created on the thread's first call.
  static cls_UidCatalogEntry* TakeEntry() {
    cls_UidPool* pool = t_Current;
    return pool ? pool->Take() : Instance().Take();
  }
  // Returns an entry whose count has reached 0 and whose history is gone
  // to the pool that owns its chunk.
  static void GiveBack(cls_UidCatalogEntry* entry) noexcept;

 private:
  friend class thr_ThreadSingleton<cls_UidPool>;
  friend class thr_ThreadSingletonBase<cls_UidPool>;

  // Chunk header; the entries follow it in the same block.
  struct Chunk {
    Chunk* m_Next;  // the next older chunk
    cls_UidPool* m_Owner;
  };
  static constexpr size_t k_HeaderBytes =
      (sizeof(Chunk) + alignof(cls_UidCatalogEntry) - 1) / alignof(cls_UidCatalogEntry) * alignof(cls_UidCatalogEntry);

  cls_UidPool();
  ~cls_UidPool();

  cls_UidCatalogEntry* Take();
  void AddChunk();

  static cls_UidCatalogEntry* Entries(Chunk* chunk) noexcept {
    return reinterpret_cast<cls_UidCatalogEntry*>(reinterpret_cast<char*>(chunk) + k_HeaderBytes);
  }
  static Chunk* ChunkOf(cls_UidCatalogEntry* entry) noexcept {
    return reinterpret_cast<Chunk*>(reinterpret_cast<char*>(entry - entry->m_Index) - k_HeaderBytes);
  }
  // The calling thread's pool, or null: the slot's value, kept at hand for
  // the paths that run on every uid.
  static thread_local cls_UidPool* t_Current;

  Chunk* m_Chunks;
  cls_UidCatalogEntry* m_Free;
  std::atomic<cls_UidCatalogEntry*> m_Remote;
};

thread_local cls_UidPool* cls_UidPool::t_Current = nullptr;

template class thr_ThreadSingletonBase<cls_UidPool>;
template class thr_ThreadSingleton<cls_UidPool>;

cls_UidPool::cls_UidPool() : m_Chunks(nullptr), m_Free(nullptr), m_Remote(nullptr) {
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(&Finalize, thr_DestructLevelUidPool);
  t_Current = this;
}

cls_UidPool::~cls_UidPool() {
  t_Current = nullptr;
  // Older chunks first: reverse the list, then free along it.
  Chunk* oldest = nullptr;
  while (m_Chunks) {
    Chunk* next = m_Chunks->m_Next;
    m_Chunks->m_Next = oldest;
    oldest = m_Chunks;
    m_Chunks = next;
  }
  while (oldest) {
    Chunk* next = oldest->m_Next;
    cls_UidCatalogEntry* entries = Entries(oldest);
    for (uint32_t i = 0; i < k_ChunkEntries; ++i) entries[i].~cls_UidCatalogEntry();
    mem_Free(oldest);
    oldest = next;
  }
}

void cls_UidPool::AddChunk() {
  void* block = mem_OperatorNewThrow(k_HeaderBytes + k_ChunkEntries * sizeof(cls_UidCatalogEntry));
  Chunk* chunk = ::new (block) Chunk{m_Chunks, this};
  cls_UidCatalogEntry* entries = Entries(chunk);
  for (uint32_t i = 0; i < k_ChunkEntries; ++i) ::new (&entries[i]) cls_UidCatalogEntry(i);
  for (uint32_t i = 0; i + 1 < k_ChunkEntries; ++i) entries[i].m_NextFree = &entries[i + 1];
  entries[k_ChunkEntries - 1].m_NextFree = m_Free;
  m_Chunks = chunk;
  m_Free = entries;
}

cls_UidCatalogEntry* cls_UidPool::Take() {
  if (!m_Free) {
    if (m_Remote.load(std::memory_order_relaxed)) m_Free = m_Remote.exchange(nullptr, std::memory_order_acquire);
    if (!m_Free) AddChunk();
  }
  cls_UidCatalogEntry* entry = m_Free;
  m_Free = entry->m_NextFree;
  ::new (&entry->m_Anchor) cls_HistoryEntry();
  entry->m_Count = 1;
  return entry;
}

void cls_UidPool::GiveBack(cls_UidCatalogEntry* entry) noexcept {
  entry->m_Anchor.~cls_HistoryEntry();
  cls_UidPool* owner = ChunkOf(entry)->m_Owner;
  if (owner == t_Current) {
    entry->m_NextFree = owner->m_Free;
    owner->m_Free = entry;
    return;
  }
  cls_UidCatalogEntry* head = owner->m_Remote.load(std::memory_order_relaxed);
  do {
    entry->m_NextFree = head;
  } while (!owner->m_Remote.compare_exchange_weak(head, entry, std::memory_order_release, std::memory_order_relaxed));
}

void cls_UidCatalogEntry::DeleteHistory() {
  while (m_Anchor.m_Next != &m_Anchor) {
    cls_HistoryEntry* entry = m_Anchor.m_Next;
    entry->UnLink();
    delete entry;
  }
}

cls_Uid::cls_Uid() : m_Entry(cls_UidPool::TakeEntry()) {}

cls_Uid cls_Uid::AllocateUid() { return cls_Uid(); }

void cls_Uid::NewUid() {
  // The fresh entry first: if no chunk can be allocated this uid keeps its
  // identity.
  cls_UidCatalogEntry* fresh = cls_UidPool::TakeEntry();
  Release(m_Entry);
  m_Entry = fresh;
}

void cls_Uid::ReleaseLast(cls_UidCatalogEntry* entry) noexcept {
  entry->DeleteHistory();
  cls_UidPool::GiveBack(entry);
}

int cls_Uid::FinalizeThreadPool() { return thr_ThreadSingletonBase<cls_UidPool>::Finalize(); }
