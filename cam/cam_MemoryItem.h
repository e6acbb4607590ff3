#ifndef CAM_CAM_MEMORYITEM_H
#define CAM_CAM_MEMORYITEM_H

#include <cstdint>

#include "thr/thr_Mutex.h"
#include "typ/plintor_api.h"

// Base of the data a caller registers on a purge list so that the cache
// manager can have it dropped when memory runs short. The links are null
// while the item is on no list. Items are never deleted through this base.
class PLINTOR_API cam_MemoryItem {
 public:
  cam_MemoryItem() : m_Next(nullptr), m_Prev(nullptr), m_Mutex(0), m_ListIndex(0) {}
  ~cam_MemoryItem() = default;
  cam_MemoryItem(cam_MemoryItem const&) = delete;
  cam_MemoryItem& operator=(cam_MemoryItem const&) = delete;

  // Not called by the library.
  virtual uint32_t Info() { return 0; }
  // The bytes the item holds; the statistics read it.
  virtual uint32_t GetSize() { return 0; }
  // Drops the item's data and returns the bytes it freed.
  virtual uint32_t PurgeMemory() { return 0; }

  void Lock() { m_Mutex.Lock(); }
  void Unlock() { m_Mutex.Unlock(); }
  int TryLock() { return m_Mutex.TryLock(); }

  // The next item of a chain handed to cam_CacheManager::AddItem.
  cam_MemoryItem*& Next() { return m_Next; }

 private:
  friend class cam_PurgeLists;

  cam_MemoryItem* m_Next;
  cam_MemoryItem* m_Prev;
  thr_Mutex m_Mutex;
  // Set when added while the list statistics are on.
  int32_t m_ListIndex;
};

#endif
