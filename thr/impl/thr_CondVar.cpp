/*
 * Builds a pulsed event and a latched event on the standard mutex and condition variable. The
 * pulsed one counts its signals, and a waiter leaves once the count differs from the one it read
 * on entry. The latched one waits on a flag that stays set until it is reset.
 */
#include "thr/thr_CondVar.h"

thr_CondVar::thr_CondVar() : m_Pulses(0), m_Owner(std::thread::id()) {}

thr_CondVar::~thr_CondVar() = default;

void thr_CondVar::Lock() {
  m_Lock.lock();
  m_Owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void thr_CondVar::Unlock() {
  m_Owner.store(std::thread::id(), std::memory_order_relaxed);
  m_Lock.unlock();
}

void thr_CondVar::WaitForSignal(int seconds) {
  // 2 becomes 2000 ms; 0 and negatives become -1, which waits without limit. Widening before the
  // multiplication keeps a large value from overflowing int.
  WaitForSignalMilliseconds(seconds > 0 ? int64_t{seconds} * 1000 : -1);
}

void thr_CondVar::WaitForSignalMilliseconds(int64_t milliseconds) {
  std::unique_lock<std::mutex> held(m_Lock, std::adopt_lock);
  uint64_t const pulse = m_Pulses;
  m_Owner.store(std::thread::id(), std::memory_order_relaxed);
  auto const pulsed = [&] { return m_Pulses != pulse; };
  if (milliseconds < 0)
    m_Event.wait(held, pulsed);
  else
    m_Event.wait_for(held, std::chrono::milliseconds(milliseconds), pulsed);
  // Other threads may have locked and unlocked during the wait, leaving no owner recorded. Without
  // this store, a Signal from this thread would lock the mutex it already holds.
  m_Owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
  held.release();
}

void thr_CondVar::Signal() {
  // Only the lock's holder can compare equal here.
  if (m_Owner.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
    ++m_Pulses;
  } else {
    std::lock_guard<std::mutex> held(m_Lock);
    ++m_Pulses;
  }
  m_Event.notify_all();
}

thr_EliCondVar::thr_EliCondVar() : m_Set(false) {}

thr_EliCondVar::~thr_EliCondVar() = default;

void thr_EliCondVar::WaitForSignal(int seconds) {
  std::unique_lock<std::mutex> held(m_Lock);
  auto const set = [&] { return m_Set; };
  if (seconds > 0)
    m_Event.wait_for(held, std::chrono::seconds(seconds), set);
  else
    m_Event.wait(held, set);
}

void thr_EliCondVar::Signal() {
  {
    std::lock_guard<std::mutex> held(m_Lock);
    m_Set = true;
  }
  m_Event.notify_all();
}

void thr_EliCondVar::ResetSignal() {
  std::lock_guard<std::mutex> held(m_Lock);
  m_Set = false;
}
