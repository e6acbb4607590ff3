#ifndef CAM_CAM_POOL_H
#define CAM_CAM_POOL_H

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "thr/thr_Mutex.h"
#include "typ/plintor_api.h"

class cam_CacheManager;

// A named pool of the cache manager: allocations through it are counted
// while it has a statistics file. Made only by cam_CacheManager::AddPools.
class PLINTOR_API cam_Pool {
 public:
  ~cam_Pool();
  cam_Pool(cam_Pool const&) = delete;
  cam_Pool& operator=(cam_Pool const&) = delete;

  void* Alloc(uint32_t n);
  uint32_t Free(void* p);
  uint32_t AllocSize(void* p) const;
  uint32_t ActualSizeForUse(void* p) const;
  void SetMemoryLimit(uint32_t low, uint32_t high, double factor);
  // Writes the pool's statistics line to its statistics file, if any.
  void PrintStatistics();
  // Overflow warnings are off until switched on here.
  void SetOverflowWarning(bool on);

  int Id() const { return m_Id; }
  char const* Name() const { return m_Name; }
  uint32_t Current() const;
  uint32_t MaxUsed() const;
  uint32_t MaxSinceReset() const;
  void ResetMaxSinceReset();

 private:
  friend class cam_CacheManager;
  cam_Pool(int id, char const* name, cam_CacheManager* manager);
  void SetDbFile(FILE* file);
  void CountIn(uint32_t size);
  void CountOut(uint32_t size);

  int m_Id;
  char m_Name[1024];
  cam_CacheManager* m_Manager;
  uint32_t m_Current;
  uint32_t m_MaxUsed;
  uint32_t m_MaxSinceReset;
  uint32_t m_Low;
  uint32_t m_High;
  double m_Factor;
  mutable thr_Mutex m_Mutex;
  std::atomic<FILE*> m_DbFile;
  std::atomic<bool> m_OverflowWarning;
};

#endif
