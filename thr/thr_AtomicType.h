/*
 * Defines a number that several threads can add to, doing each addition as a load and a store
 * under a mutex of its own. Reads and plain stores use the atomic directly with relaxed order, so
 * a value is never torn but no other memory is ordered by it. The int, unsigned int and double
 * versions are declared extern, so including code does not instantiate them implicitly.
 */
#ifndef THR_THR_ATOMICTYPE_H
#define THR_THR_ATOMICTYPE_H

#include <atomic>

#include "thr/thr_Mutex.h"
#include "thr/thr_ScopedLock.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A value whose += is indivisible. Stores, copies and reads take no lock;
// the caller orders them.
template <class T>
class PLINTOR_API thr_AtomicType : public mem_AllocationOperators {
 public:
  explicit thr_AtomicType(T value);
  thr_AtomicType(thr_AtomicType const& other);
  ~thr_AtomicType();

  thr_AtomicType& operator=(T value);
  thr_AtomicType& operator=(thr_AtomicType const& other);
  operator T() const;
  // Adds under the mutex and returns the new value.
  T operator+=(T amount);

 private:
  thr_Mutex m_Mutex;
  std::atomic<T> m_Value;
};

template <class T>
thr_AtomicType<T>::thr_AtomicType(T value) : m_Mutex(0), m_Value(value) {}

// Copies the value only; the new object gets its own mutex.
template <class T>
thr_AtomicType<T>::thr_AtomicType(thr_AtomicType const& other) : m_Mutex(0), m_Value(T(other)) {}

template <class T>
thr_AtomicType<T>::~thr_AtomicType() = default;

template <class T>
thr_AtomicType<T>& thr_AtomicType<T>::operator=(T value) {
  m_Value.store(value, std::memory_order_relaxed);
  return *this;
}

template <class T>
thr_AtomicType<T>& thr_AtomicType<T>::operator=(thr_AtomicType const& other) {
  m_Value.store(T(other), std::memory_order_relaxed);
  return *this;
}

template <class T>
thr_AtomicType<T>::operator T() const {
  return m_Value.load(std::memory_order_relaxed);
}

template <class T>
T thr_AtomicType<T>::operator+=(T amount) {
  // Keeps two additions from loading the same old value: adding 2 and 3 to 5 at once gives 10, not
  // 7 or 8.
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  T const sum = m_Value.load(std::memory_order_relaxed) + amount;
  m_Value.store(sum, std::memory_order_relaxed);
  return sum;
}

extern template class thr_AtomicType<int>;
extern template class thr_AtomicType<unsigned int>;
extern template class thr_AtomicType<double>;

#endif
