#include "cls/cls_Uid.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "vessik/mem_Alloc.h"

// One thread's catalog entries. The pool is the thread's handle on its
// catalog, which holds the chunks of 2048 entries, allocated as needed, and
// the two lists of free entries: the thread's own releases go on the free
// list without a lock; releases on other threads push the entry on the
// remote list, a lock-free stack that the owner takes whole when its free
// list runs dry.
//
// Finalising the pool closes the catalog's remote list and counts, in each
// chunk, the entries still in use. A chunk with none is freed at once; any
// other one by the release of its last entry, on whatever thread. The
// catalog goes with the pool or with its last chunk, whichever is later.
class cls_UidPool : public thr_ThreadSingleton<cls_UidPool>, public mem_AllocationOperators {
 public:
  static constexpr uint32_t k_ChunkEntries = 2048;

  // A fresh entry of the calling thread's pool, count 1, anchor a ring of
  // one. The pool is created on the thread's first call.
  static cls_UidCatalogEntry* TakeEntry() {
    Catalog* catalog = t_Current;
    return catalog ? catalog->Take() : Instance().m_Catalog->Take();
  }
  // Returns an entry whose count has reached 0 and whose history is gone
  // to the catalog that owns its chunk.
  static void GiveBack(cls_UidCatalogEntry* entry) noexcept;

 private:
  friend class thr_ThreadSingleton<cls_UidPool>;
  friend class thr_ThreadSingletonBase<cls_UidPool>;

  struct Catalog;

  // Chunk header; the entries follow it in the same block.
  struct Chunk {
    Chunk* m_Next;  // the next older chunk
    Catalog* m_Catalog;
    // Entries in use once the pool is gone. Late releases count it down
    // from 0 and the pool adds what it found in use, in either order: the
    // one that brings it to 0 frees the chunk.
    std::atomic<int32_t> m_Orphans;
    // Free entries, counted by the pool only when it is finalised.
    uint32_t m_FreeTally;
  };

  struct Catalog : public mem_AllocationOperators {
    Catalog() : m_Chunks(nullptr), m_Free(nullptr), m_Remote(nullptr), m_Holds(1) {}

    cls_UidCatalogEntry* Take();
    void AddChunk();
    // Closes the remote list, frees the chunks with no entry in use and
    // drops the pool's hold.
    void Close() noexcept;
    // One hold fewer; the last deletes the catalog.
    void Drop() noexcept {
      if (m_Holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

    // Owner thread only.
    Chunk* m_Chunks;
    cls_UidCatalogEntry* m_Free;
    // Closed() once the pool is gone.
    std::atomic<cls_UidCatalogEntry*> m_Remote;
    // The pool's and one per chunk.
    std::atomic<int32_t> m_Holds;
  };

  static constexpr size_t k_HeaderBytes =
      (sizeof(Chunk) + alignof(cls_UidCatalogEntry) - 1) / alignof(cls_UidCatalogEntry) * alignof(cls_UidCatalogEntry);

  cls_UidPool();
  ~cls_UidPool();

  static cls_UidCatalogEntry* Entries(Chunk* chunk) noexcept {
    return reinterpret_cast<cls_UidCatalogEntry*>(reinterpret_cast<char*>(chunk) + k_HeaderBytes);
  }
  static Chunk* ChunkOf(cls_UidCatalogEntry* entry) noexcept {
    return reinterpret_cast<Chunk*>(reinterpret_cast<char*>(entry - entry->m_Index) - k_HeaderBytes);
  }
  // The head of a closed remote list: never an entry.
  static cls_UidCatalogEntry* Closed() noexcept { return reinterpret_cast<cls_UidCatalogEntry*>(uintptr_t{1}); }
  // Frees a chunk whose entries are all free and drops its hold on the
  // catalog.
  static void FreeChunk(Chunk* chunk) noexcept;

  // The calling thread's catalog, or null: kept at hand for the paths that
  // run on every uid. A catalog outlives every chunk of it, so no other
  // catalog can have its address while an entry of it is in use.
  static thread_local Catalog* t_Current;

  Catalog* m_Catalog;
};

thread_local cls_UidPool::Catalog* cls_UidPool::t_Current = nullptr;

template class thr_ThreadSingletonBase<cls_UidPool>;
template class thr_ThreadSingleton<cls_UidPool>;

cls_UidPool::cls_UidPool() {
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(&Finalize, thr_DestructLevelUidPool);
  m_Catalog = new Catalog;
  t_Current = m_Catalog;
}

cls_UidPool::~cls_UidPool() {
  t_Current = nullptr;
  m_Catalog->Close();
}

void cls_UidPool::Catalog::Close() noexcept {
  cls_UidCatalogEntry* const remote = m_Remote.exchange(Closed(), std::memory_order_acq_rel);
  for (cls_UidCatalogEntry* list : {m_Free, remote})
    for (cls_UidCatalogEntry* entry = list; entry; entry = entry->m_NextFree) ++ChunkOf(entry)->m_FreeTally;
  for (Chunk* chunk = m_Chunks; chunk;) {
    // A chunk left with entries in use may be freed on another thread as
    // soon as its count is added.
    Chunk* const next = chunk->m_Next;
    int32_t const inUse = static_cast<int32_t>(k_ChunkEntries - chunk->m_FreeTally);
    if (chunk->m_Orphans.fetch_add(inUse, std::memory_order_acq_rel) + inUse == 0) FreeChunk(chunk);
    chunk = next;
  }
  Drop();
}

void cls_UidPool::FreeChunk(Chunk* chunk) noexcept {
  Catalog* const catalog = chunk->m_Catalog;
  cls_UidCatalogEntry* entries = Entries(chunk);
  for (uint32_t i = 0; i < k_ChunkEntries; ++i) entries[i].~cls_UidCatalogEntry();
  chunk->~Chunk();
  mem_Free(chunk);
  catalog->Drop();
}

void cls_UidPool::Catalog::AddChunk() {
  void* block = mem_OperatorNewThrow(k_HeaderBytes + k_ChunkEntries * sizeof(cls_UidCatalogEntry));
  Chunk* chunk = ::new (block) Chunk{m_Chunks, this, 0, 0};
  cls_UidCatalogEntry* entries = Entries(chunk);
  for (uint32_t i = 0; i < k_ChunkEntries; ++i) ::new (&entries[i]) cls_UidCatalogEntry(i);
  for (uint32_t i = 0; i + 1 < k_ChunkEntries; ++i) entries[i].m_NextFree = &entries[i + 1];
  entries[k_ChunkEntries - 1].m_NextFree = m_Free;
  m_Holds.fetch_add(1, std::memory_order_relaxed);
  m_Chunks = chunk;
  m_Free = entries;
}

cls_UidCatalogEntry* cls_UidPool::Catalog::Take() {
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
  Chunk* const chunk = ChunkOf(entry);
  Catalog* const catalog = chunk->m_Catalog;
  if (catalog == t_Current) {
    entry->m_NextFree = catalog->m_Free;
    catalog->m_Free = entry;
    return;
  }
  // A push that finds the list closed counts as a late release instead:
  // the pool has already counted the entry as in use.
  cls_UidCatalogEntry* head = catalog->m_Remote.load(std::memory_order_relaxed);
  do {
    if (head == Closed()) {
      if (chunk->m_Orphans.fetch_sub(1, std::memory_order_acq_rel) == 1) FreeChunk(chunk);
      return;
    }
    entry->m_NextFree = head;
  } while (!catalog->m_Remote.compare_exchange_weak(head, entry, std::memory_order_release, std::memory_order_relaxed));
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
