/*
 * Passes allocation calls to the cache manager and keeps this pool's byte counts around them.
 * Alloc and Free hand the size the manager reports to CountIn and CountOut, which change the
 * counts under m_Mutex. Counting runs only while a statistics file is set, so SetDbFile must come
 * before the allocations that are to be counted.
 */
#include "cam/cam_Pool.h"

#include <algorithm>
#include <cstring>

#include "cam/cam_CacheManager.h"
#include "thr/thr_ScopedLock.h"

namespace {

double const kMiB = 1048576.0;

}  // namespace

cam_Pool::cam_Pool(int id, char const* name, cam_CacheManager* manager)
    : m_Id(id), m_Name{}, m_Manager(manager), m_Current(0), m_MaxUsed(0), m_MaxSinceReset(0), m_Low(0),
      m_High(0), m_Factor(0.0), m_Mutex(0), m_DbFile(nullptr), m_OverflowWarning(false) {
  // m_Name starts zeroed and its last byte is not written, so a longer name is cut but stays
  // terminated.
  if (name) std::strncpy(m_Name, name, sizeof m_Name - 1);
}

cam_Pool::~cam_Pool() = default;

void* cam_Pool::Alloc(uint32_t n) {
  uint32_t size = 0;
  void* p = m_Manager->Alloc(n, size);
  if (p) CountIn(size);
  return p;
}

uint32_t cam_Pool::Free(void* p) {
  uint32_t const size = m_Manager->Free(p);
  if (size) CountOut(size);
  return size;
}

uint32_t cam_Pool::AllocSize(void* p) const { return p ? m_Manager->AllocSize(p) : 0; }

uint32_t cam_Pool::ActualSizeForUse(void* p) const { return p ? m_Manager->ActualSizeForUse(p) : 0; }

void cam_Pool::SetMemoryLimit(uint32_t low, uint32_t high, double factor) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  m_Low = low;
  m_High = high;
  m_Factor = factor;
}

void cam_Pool::SetOverflowWarning(bool on) { m_OverflowWarning.store(on, std::memory_order_release); }

void cam_Pool::SetDbFile(FILE* file) { m_DbFile.store(file, std::memory_order_release); }

void cam_Pool::CountIn(uint32_t size) {
  if (!m_DbFile.load(std::memory_order_acquire)) return;
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  m_Current += size;
  m_MaxSinceReset = std::max(m_MaxSinceReset, m_Current);
  m_MaxUsed = std::max(m_MaxUsed, m_MaxSinceReset);
  // Warns above high * (1 + factor): with high 1000 and factor 0.5, from 1501 bytes on.
  if (m_OverflowWarning.load(std::memory_order_acquire) &&
      (m_Factor + 1.0) * static_cast<double>(m_High) < static_cast<double>(m_Current)) {
    std::fprintf(stderr, "WARNING:pool %d (%s) overflows: Current %f, m_memoryHigh %f\n", m_Id, m_Name,
                 static_cast<double>(m_Current), static_cast<double>(m_High));
  }
}

void cam_Pool::CountOut(uint32_t size) {
  if (!m_DbFile.load(std::memory_order_acquire)) return;
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // Blocks allocated before counting began may be freed now, so the count stops at 0: taking 300
  // off 100 leaves 0, not a wrapped value.
  m_Current -= std::min(size, m_Current);
}

void cam_Pool::PrintStatistics() {
  FILE* file = m_DbFile.load(std::memory_order_acquire);
  if (!file) return;
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  std::fprintf(file, "poolId %d (%s): current %f -- high %f -- low %f -- maxUsed %f\n", m_Id, m_Name,
               m_Current / kMiB, m_High / kMiB, m_Low / kMiB, m_MaxUsed / kMiB);
  std::fflush(file);
}

uint32_t cam_Pool::Current() const {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  return m_Current;
}

uint32_t cam_Pool::MaxUsed() const {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  return m_MaxUsed;
}

uint32_t cam_Pool::MaxSinceReset() const {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  return m_MaxSinceReset;
}

void cam_Pool::ResetMaxSinceReset() {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // The peak restarts from the bytes still in use, not from 0; m_MaxUsed keeps the overall peak.
  m_MaxSinceReset = m_Current;
}
