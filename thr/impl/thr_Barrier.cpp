/*
 * Holds threads in BarrierSync until count of them have arrived, then releases them together, and
 * can serve round after round. m_Releasing marks the phase: 0 while threads gather, 1 while they
 * leave. m_Arrived counts up in the first phase and down in the second, under m_Mutex. Waiting
 * threads spin, and now and then call CheckError so that an error in the pool ends the wait.
 */
#include "thr/thr_Barrier.h"

#include "plat/plat_Thread.h"
#include "thr/impl/thr_cpuRelax.h"
#include "thr/thr_ScopedLock.h"
#include "thr/thr_ThreadId.h"
#include "thr/thr_ThreadPool.h"

namespace {

unsigned int const kSpinsPerCheck = 1000000;

}  // namespace

thr_Barrier::thr_Barrier() : m_Mutex(0), m_Arrived(0), m_Releasing(0) {}

thr_Barrier::~thr_Barrier() {
  while (m_Releasing.load(std::memory_order_acquire) != 0) thr_cpuRelax();
  // The last thread out may still be inside the mutex.
  thr_ScopedLock<thr_Mutex> const drained(m_Mutex);
}

void thr_Barrier::CheckError() {
  thr_ThreadPool& pool = thr_ThreadPool::Instance();
  if (!pool.GetErrorCondition()) return;
  int const id = thr_ThreadId::Instance().GetId();
  // Ids from 1 on belong to pool threads at index id - 1; other ids go straight to ending the
  // process.
  if (id >= 1) {
    pool.TerminateThread(id - 1);
    pool.ExitThread(id - 1, 1);
  }
  plat_exitProcess(1);
}

void thr_Barrier::BarrierSync(unsigned int count) {
  if (count <= 1) return;
  thr_ThreadId::Instance();
  unsigned int spins = 0;
  // A thread back early for the next round waits here until the last one has drained; otherwise it
  // would add itself to a count that is still going down.
  while (m_Releasing.load(std::memory_order_acquire) != 0) {
    if (++spins % kSpinsPerCheck == 0) CheckError();
    thr_cpuRelax();
  }
  {
    thr_ScopedLock<thr_Mutex> const held(m_Mutex);
    // With a count of 3, the third arrival opens the gate. Threads meeting in one round must pass
    // the same count.
    if (static_cast<unsigned int>(++m_Arrived) == count) m_Releasing.store(1, std::memory_order_release);
  }
  spins = 0;
  while (m_Releasing.load(std::memory_order_acquire) != 1) {
    if (++spins % kSpinsPerCheck == 0) CheckError();
    thr_cpuRelax();
  }
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // The last thread out closes the gate, which lets the next round begin.
  if (--m_Arrived == 0) m_Releasing.store(0, std::memory_order_release);
}
