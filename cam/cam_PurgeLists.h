#ifndef CAM_CAM_PURGELISTS_H
#define CAM_CAM_PURGELISTS_H

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <shared_mutex>

#include "cam/cam_MemoryItem.h"
#include "thr/thr_Mutex.h"
#include "typ/plintor_api.h"

// How cam_CacheManager::AddItem places a chain.
enum cam_CachePolicyEnm {
  // At the end: purged last.
  cam_CachePolicyAppend = 0,
  // At the front: purged first.
  cam_CachePolicyPrepend = 1,
  // Not added.
  cam_CachePolicyNone = 2
};

// The cache manager's purge lists. Each list runs from a head sentinel to a
// tail sentinel and every node has its own mutex. A thread holding a node
// takes the node after it only by try-lock, starting over when that fails;
// it may block on the node before it. So purging, adding at the front and
// removing never deadlock against adding at the end.
//
// The sentinels sit in chunks that are added, never moved, so that they are
// found without a lock. The purge order and the byte counts are replaced
// when lists are added; their readers hold the table lock shared, never
// across a call into an item.
class PLINTOR_API cam_PurgeLists {
 public:
  cam_PurgeLists();
  // Items still on the lists are not touched.
  ~cam_PurgeLists();
  cam_PurgeLists(cam_PurgeLists const&) = delete;
  cam_PurgeLists& operator=(cam_PurgeLists const&) = delete;

  // Adds count lists, appended to the purge order; the index of the first.
  int AddLists(int count);
  int NumLists() const;
  // The purge order itself; valid until the next AddLists.
  int* PurgeOrder();

  // Links the chain first..last (linked through Next) into list.
  void Add(int list, cam_CachePolicyEnm policy, cam_MemoryItem* first, cam_MemoryItem* last);
  // False for null and for an item on no list.
  bool Remove(cam_MemoryItem* item);
  // list >= 0: that list; below 0: the lists in purge order, each for what
  // is still missing. The bytes freed.
  uint64_t Purge(int list, uint64_t bytes);

  // Switches the per-list byte counts on (they start at 0 when missing).
  void SetDbFile(FILE* file);
  bool StatisticsOn() const;
  // Copies the byte counts of the first count lists into out.
  void CopyBytes(uint32_t* out, int count) const;

 private:
  struct Sentinels {
    cam_MemoryItem m_Head;
    cam_MemoryItem m_Tail;
  };

  // Chunk k holds kFirstChunk << k lists.
  static constexpr int kFirstChunk = 16;
  static constexpr int kChunks = 26;

  Sentinels* ListAt(int list) const;
  // Where list i sits; its chunk must exist.
  Sentinels*& Slot(int list) const;
  uint64_t PurgeOne(Sentinels* list, uint64_t bytes);
  void CountIn(cam_MemoryItem* first, cam_MemoryItem* last, int list);
  void CountOut(int list, uint64_t bytes);

  // Guards the tables below (not the lists); writers of the chunks take it
  // too.
  mutable std::shared_mutex m_TableLock;
  std::atomic<Sentinels**> m_Chunks[kChunks];
  // Published once the new lists' sentinels are in place.
  std::atomic<int> m_Count;
  int* m_PurgeOrder;
  std::atomic<FILE*> m_DbFile;
  // Guards m_Bytes' entries.
  mutable thr_Mutex m_StatisticsMutex;
  // Null until statistics are switched on.
  uint32_t* m_Bytes;
};

#endif
