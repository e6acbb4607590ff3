#ifndef CLS_CLS_UID_H
#define CLS_CLS_UID_H

#include <cstdint>

#include "cls/cls_HistoryEntry.h"
#include "typ/plintor_api.h"

class cls_Uid;
class cls_UidPool;

// One persistent identity: a reference count and the anchor of the ring of
// history entries the host attaches to it. Entries come 2048 at a time, in
// one chunk, from a pool of the thread that allocates them and go back to
// that pool; once the pool is finalised, a chunk is freed with its last
// entry.
class PLINTOR_API cls_UidCatalogEntry {
 public:
  // Number of uids sharing the entry.
  int32_t GetCount() const { return m_Count; }
  // The anchor of the identity's history ring: a host links its entries
  // after it (cls_HistoryEntry::Link).
  cls_HistoryEntry* GetAnchor() { return &m_Anchor; }

 private:
  friend class cls_Uid;
  friend class cls_UidPool;

  // A free entry at that place of its chunk.
  explicit cls_UidCatalogEntry(uint32_t index) : m_Count(0), m_Index(index), m_NextFree(nullptr) {}
  // Run only when the whole chunk is free: a free entry holds no anchor.
  ~cls_UidCatalogEntry() {}
  cls_UidCatalogEntry(cls_UidCatalogEntry const&) = delete;
  cls_UidCatalogEntry& operator=(cls_UidCatalogEntry const&) = delete;

  // Unlinks and deletes every history entry of the ring, the one after
  // the anchor first, until the anchor is a ring of one.
  void DeleteHistory();

  // References while in use; 0 while the entry is in its pool.
  int32_t m_Count;
  // Place of the entry in its chunk, which leads to its owning pool.
  uint32_t m_Index;
  // While in use the anchor; while in its pool the anchor's storage holds
  // the link to the next free entry instead.
  union {
    cls_HistoryEntry m_Anchor;
    cls_UidCatalogEntry* m_NextFree;
  };
};

// The identity of a persistent object towards the storage back end: a
// counted handle on a catalog entry. Two uids denote the same identity
// exactly when they share the entry. Creating, copying and dropping uids
// takes no lock; a new entry is allocated only once per 2048 live
// identities of a thread.
//
// The count is a plain integer: a uid and its copies are used by one thread
// at a time. A uid may be handed to another thread and released there; its
// entry then returns to the pool of the thread that allocated it. A uid may
// also outlive the finalisation of that thread's pool (FinalizeThread of the
// thread singleton registry, or cls_finalize, as in UTI_Plintor_finalize):
// the pool then frees at once the chunks with no entry in use and leaves
// each other chunk to the release of its last entry, on whatever thread,
// which frees it. A release on another thread, or after the finalisation,
// takes an atomic operation but no lock; one on the allocating thread while
// its pool lives takes neither.
class PLINTOR_API cls_Uid {
 public:
  // A new identity from the calling thread's pool.
  cls_Uid();
  cls_Uid(cls_Uid const& o) noexcept : m_Entry(o.m_Entry) { ++m_Entry->m_Count; }
  // Shares the entry, which must be in use.
  explicit cls_Uid(cls_UidCatalogEntry* entry) noexcept : m_Entry(entry) { ++m_Entry->m_Count; }
  // Takes the other's share before dropping its own, so a uid that lives
  // in a history entry of the identity dropped here stays readable.
  cls_Uid& operator=(cls_Uid const& o) noexcept {
    if (this == &o) return *this;
    cls_UidCatalogEntry* entry = o.m_Entry;
    ++entry->m_Count;
    Release(m_Entry);
    m_Entry = entry;
    return *this;
  }
  ~cls_Uid() { Release(m_Entry); }

  // A new identity, as the default constructor.
  static cls_Uid AllocateUid();
  // Drops this uid's identity and takes a new one.
  void NewUid();

  // The identity's catalog entry.
  cls_UidCatalogEntry* GetEntry() const { return m_Entry; }

  // Frees the calling thread's pool of entries, if it has one, and returns
  // 1, else 0. Run at destruct level 2 when a thread is finalised.
  static int FinalizeThreadPool();

 private:
  static void Release(cls_UidCatalogEntry* entry) noexcept {
    if (--entry->m_Count == 0) ReleaseLast(entry);
  }
  // Deletes the identity's history and returns the entry to its pool.
  static void ReleaseLast(cls_UidCatalogEntry* entry) noexcept;

  cls_UidCatalogEntry* m_Entry;
};

#endif
