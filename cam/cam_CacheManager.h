#ifndef CAM_CAM_CACHEMANAGER_H
#define CAM_CAM_CACHEMANAGER_H

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <shared_mutex>

#include "cam/cam_BinHeader.h"
#include "cam/cam_MemoryErrorHandler.h"
#include "cam/cam_MemoryItem.h"
#include "cam/cam_PurgeLists.h"
#include "thr/thr_CondVar.h"
#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_Mutex.h"
#include "typ/plintor_api.h"

class cam_Pool;

// The process-wide memory cache manager. It hands out blocks under a memory
// limit, keeps freed blocks of 16 size classes (1 to 256 pages of 4096 bytes)
// on free lists for reuse, and when memory runs short has registered items
// purged, by a purge task on a pool worker (cam_IOThreadTask) or, without
// one, by the allocating thread itself.
//
// Lock order: the tracking mutex, the tables lock, the memory mutex, then a
// free list's lock, a pool's mutex or the lists' statistics mutex. A block
// taken off a free list has the list's lock released before the memory mutex
// is taken. The purge signal's lock comes before the memory mutex; the round
// signal's lock is taken alone.
class PLINTOR_API cam_CacheManager : public thr_GlobalSingleton<cam_CacheManager> {
 public:
  static constexpr int kClassCount = 16;
  static constexpr uint32_t kPage = 4096;

  // n = 0 answers null with block size 0. A request that cannot be served
  // calls the out-of-memory handler and answers null with block size 0.
  void* Alloc(uint32_t n, uint32_t& blockSize);
  // The block size of p (0 for null); the block is cached or returned.
  uint32_t Free(void* p);
  // Returns every cached block to the core allocator.
  void ClearFreeList();
  void SetPurgePercentage(double high, double low);
  // When the total is over the new limit, the free lists are emptied and
  // items purged for the excess first; the limit is set once the total fits
  // or nothing more can be purged.
  void SetMemoryLimit(uint32_t limit);
  uint32_t AllocSize(void* p) const;
  uint32_t ActualSizeForUse(void* p) const;
  // -1 for 0; 16 and above for blocks that are never cached.
  int GetSizeClass(uint32_t n) const;
  // The block size, header included; 64-bit so that requests near 4 GiB
  // can be refused.
  uint64_t GetAllocationSize(int sizeClass, uint32_t n) const;

  // Purge lists.
  int AddPurgeList(int count);
  void AddItem(int list, cam_CachePolicyEnm policy, cam_MemoryItem* first, cam_MemoryItem* last);
  bool RemoveItem(cam_MemoryItem* item);
  uint32_t Purge(int list, uint32_t bytes);
  // Valid until the next AddPurgeList.
  int* PurgeOrder();
  int NumPurgeLists() const;
  // Purges while memory runs short and sleeps on the purge signal
  // otherwise. Returns only after StopPurgeTask.
  void PurgeTask();
  // Every purge task, running or still to start, returns at the end of its
  // round; allocations then purge on their own thread.
  void StopPurgeTask();

  // Pools.
  int AddPools(int count, char const** names);
  // Null for an unknown id.
  cam_Pool* GetPool(int id) const;
  void SetPoolLimit(int id, uint32_t high, uint32_t low, double factor);
  void ZeroMaxInPools();

  // Statistics. A non-null file switches them on; null switches off only
  // the manager's own.
  void SetDbFile(FILE* file);
  // The arrays are the manager's own and stay valid until the next
  // AddPools, AddPurgeList or SetDbFile. Take a summary while no other
  // thread allocates or frees.
  void MemorySummary(uint32_t& total, uint32_t& cached, int& poolCount, uint32_t*& poolNow,
                     uint32_t*& poolAtMax, uint32_t*& poolMaxSinceReset, uint32_t*& poolMaxUsed, int& listCount,
                     uint32_t*& listNow, uint32_t*& listAtMax, int& classCount, uint32_t*& classNow,
                     uint32_t*& classAtMax, uint32_t& allocationsAtMax);

  // Null restores the default handler, which writes its advice to the
  // standard error stream.
  void SetMemoryErrorHandler(cam_MemoryErrorHandler* handler);

 private:
  friend class thr_GlobalSingleton<cam_CacheManager>;
  friend class thr_GlobalSingletonBase<cam_CacheManager>;
  cam_CacheManager();
  ~cam_CacheManager();

  struct FreeList {
    FreeList();
    std::mutex m_Lock;
    cam_BinHeader m_Head;
    cam_BinHeader m_Tail;
  };

  // wake: whether the purge task should run now, judged when the counters
  // last changed.
  cam_BinHeader* TryFreeMemory(int sizeClass, uint32_t size, bool& fresh, uint32_t ceiling, bool& wake);
  // Under the memory mutex.
  bool PurgeWanted() const;
  // Under the memory mutex: size bytes from the core allocator when they fit.
  cam_BinHeader* TakeFresh(uint32_t size, uint32_t ceiling, bool& fresh);
  cam_BinHeader* TakeFromList(int sizeClass);
  // Under the memory mutex.
  void PushOnList(cam_BinHeader* block);
  void ReturnToCore(cam_BinHeader* block);
  void CountOutOfCache(cam_BinHeader* block);
  // Empties the free lists from class high down to 0; stops early, with
  // fresh memory, once size fits under the ceiling (size 0: never).
  cam_BinHeader* GiveBack(uint32_t size, uint32_t ceiling, bool& fresh);
  void RecomputeThresholds();
  // Under the memory mutex: the purge the task should do now.
  uint64_t PurgeAmount() const;
  void WakePurgeTask();
  // Waits a bounded time for a purge round to end or a block to be freed.
  void AwaitPurgeRound();
  void NoteRoundEnded();
  bool PurgeTaskServes() const;
  // Purges for bytes on the calling thread; sets the nothing-to-purge flag
  // when nothing came back. True when something did.
  bool PurgeHere(uint64_t bytes);
  bool NothingToPurge() const;
  void NoteNothingToPurgeSince(uint64_t seen);
  void TestMaximumPoint();
  void RefreshStatistics();
  cam_MemoryErrorHandler* ErrorHandler() const;

  std::atomic<FILE*> m_DbFile;
  // The limit and thresholds change under the memory mutex; Alloc reads
  // them without it.
  std::atomic<uint32_t> m_MemoryLimit;
  uint32_t m_Total;
  uint32_t m_Cached;
  mutable std::mutex m_MemoryMutex;
  double m_HighFraction;
  double m_LowFraction;
  double m_ReserveFraction;
  std::atomic<uint32_t> m_HighThreshold;
  std::atomic<uint32_t> m_LowThreshold;
  std::atomic<uint32_t> m_ReserveThreshold;
  cam_PurgeLists* m_PurgeLists;
  thr_Mutex m_LimitMutex;
  FreeList m_FreeLists[kClassCount];
  thr_CondVar m_PurgeSignal;
  // The nothing-to-purge flag (bit 0) with a count of items added above it.
  // A purge that found nothing sets the flag only when no item came in
  // since it began, so a concurrent AddItem is never hidden.
  std::atomic<uint64_t> m_PurgeState;
  std::atomic<bool> m_PurgeRunning;
  // Guarded by the memory mutex.
  uint64_t m_PurgeRequest;
  std::atomic<uint32_t> m_AllocationCount;
  bool m_CacheFreeBlocks;
  int m_Alignment;
  std::atomic<cam_MemoryErrorHandler*> m_ErrorHandler;

  // Purge tasks running, whether they were asked to stop, and the rounds
  // they ended or blocks freed meanwhile (under m_RoundSignal's lock), for
  // allocations that wait.
  std::atomic<int> m_RunningTasks;
  std::atomic<bool> m_StopRequested;
  thr_CondVar m_RoundSignal;
  uint64_t m_Rounds;
  std::atomic<int> m_Waiters;

  // Guards the pool table and the per-pool and per-list arrays.
  mutable std::shared_mutex m_TablesLock;
  int m_PoolCount;
  cam_Pool** m_Pools;
  // Entries of the four per-pool arrays.
  int m_PoolStatsCount;
  uint32_t* m_PoolNow;
  uint32_t* m_PoolAtMax;
  uint32_t* m_PoolMaxSinceReset;
  uint32_t* m_PoolMaxUsed;
  int m_ListCount;
  uint32_t* m_ListNow;
  uint32_t* m_ListAtMax;
  // Under the memory mutex.
  uint32_t m_ClassNow[kClassCount];
  uint32_t m_ClassAtMax[kClassCount];
  // The maximum point, under the tracking mutex.
  thr_Mutex m_TrackingMutex;
  uint64_t m_MaxPointTotal;
  uint32_t m_MaxPointAllocations;
  uint64_t m_TrackingTolerance;
};

extern template class thr_GlobalSingletonBase<cam_CacheManager>;
extern template class thr_GlobalSingleton<cam_CacheManager>;

#endif
