/*
 * Keeps a growing table of finaliser functions with their levels and runs them on the calling
 * thread, higher levels first. Register appends an entry, SetDestructLevel then gives it its place
 * in the order, and FinalizeThread makes the passes. One mutex is held throughout each of these
 * calls.
 */
#include "thr/thr_ThrSingletonRegistry.h"

#include <cstring>

#include "thr/thr_ScopedLock.h"

template class thr_GlobalSingletonBase<thr_ThrSingletonRegistry>;
template class thr_GlobalSingleton<thr_ThrSingletonRegistry>;

namespace {

int const kGrowth = 10;
int const kHighestPass = 28;

}  // namespace

thr_ThrSingletonRegistry::thr_ThrSingletonRegistry()
    : m_Capacity(0), m_Count(0), m_Finalizers(nullptr), m_Levels(nullptr), m_Mutex(0) {}

thr_ThrSingletonRegistry::~thr_ThrSingletonRegistry() {
  mem_Free(m_Finalizers);
  mem_Free(m_Levels);
}

void thr_ThrSingletonRegistry::Register(Finalizer finaliser) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  if (m_Count == m_Capacity) {
    int const capacity = m_Capacity + kGrowth;
    Finalizer* finalizers = nullptr;
    thr_ThreadObjectDestructLevel* levels = nullptr;
    // Both arrays are allocated before any member changes, so a failure leaves the old table in
    // use.
    try {
      finalizers = static_cast<Finalizer*>(mem_OperatorNewThrowBuiltin(capacity * sizeof(Finalizer)));
      levels = static_cast<thr_ThreadObjectDestructLevel*>(
          mem_OperatorNewThrowBuiltin(capacity * sizeof(thr_ThreadObjectDestructLevel)));
    } catch (...) {
      mem_Free(finalizers);
      throw;
    }
    if (m_Count) {
      std::memcpy(finalizers, m_Finalizers, m_Count * sizeof(Finalizer));
      std::memcpy(levels, m_Levels, m_Count * sizeof(thr_ThreadObjectDestructLevel));
    }
    mem_Free(m_Finalizers);
    mem_Free(m_Levels);
    m_Finalizers = finalizers;
    m_Levels = levels;
    m_Capacity = capacity;
  }
  m_Finalizers[m_Count] = finaliser;
  m_Levels[m_Count] = thr_DestructLevelNone;
  ++m_Count;
}

void thr_ThrSingletonRegistry::SetDestructLevel(Finalizer finaliser, thr_ThreadObjectDestructLevel level) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // A finaliser registered twice gets the level in both entries; one that is not registered is
  // ignored.
  for (int i = m_Count - 1; i >= 0; --i)
    if (m_Finalizers[i] && m_Finalizers[i] == finaliser) m_Levels[i] = level;
}

void thr_ThrSingletonRegistry::FinalizeThread(int) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  for (int pass = kHighestPass; pass >= 1; --pass) {
    // A finaliser may register more entries; the tables are read afresh.
    for (int i = m_Count - 1; i >= 0; --i) {
      Finalizer const finaliser = m_Finalizers[i];
      // Pass 28 takes levels 29 and up, and pass 1 takes levels from 2. An entry at level 5 first
      // runs in pass 4; if it returns 0 it stays and is called again in passes 3, 2 and 1.
      if (!finaliser || m_Levels[i] <= pass) continue;
      if (finaliser() != 0) {
        // A nonzero result retires the entry for every thread, since the table is shared. The slot
        // is emptied, not removed, so the other indexes stay valid during the scan.
        m_Finalizers[i] = nullptr;
        m_Levels[i] = thr_DestructLevelNone;
      }
    }
  }
}
