#ifndef THR_THR_THREADSINGLETON_H
#define THR_THR_THREADSINGLETON_H

#include <atomic>
#include <new>

#include "thr/thr_GlobalLock.h"
#include "thr/thr_ScopedLock.h"
#include "thr/thr_ThrSingletonRegistry.h"
#include "thr/thr_ThreadSlot.h"
#include "typ/plintor_api.h"
#include "vessik/mem_Alloc.h"

// One object per thread, kept in a thread-local slot that exists while any
// thread holds an object of the type.
//
//   class X : public thr_ThreadSingleton<X> {
//     friend class thr_ThreadSingleton<X>;
//     friend class thr_ThreadSingletonBase<X>;
//     X();   // may call SetDestructLevel(&Finalize, level) on the registry
//     ~X();
//   };
//
// A thread's first Instance() registers Finalize with thr_ThrSingletonRegistry;
// the object is destroyed by FinalizeThread on that thread, or by a direct
// call of Finalize. Objects come from the core library's allocator.
template <class T>
class PLINTOR_API thr_ThreadSingletonBase {
 public:
  // Deletes the calling thread's object. Returns 1 when there was one, else 0.
  // The slot is freed when no thread holds an object any more.
  static int Finalize();

 protected:
  thr_ThreadSingletonBase();
  ~thr_ThreadSingletonBase();
  // The calling thread's object, or null.
  static T* Instance();
  // The slot's index, -1 while no thread holds an object.
  static int SlotIndex();
  // The number of threads holding an object.
  static int LiveCount();

 private:
  template <class>
  friend class thr_ThreadSingleton;

  // Under thr_GlobalLock: one object fewer; the last frees the slot.
  static void Uncount();

  static thr_ThreadSlot s_Slot;
  static std::atomic<int> s_LiveCount;
};

template <class T>
class PLINTOR_API thr_ThreadSingleton : public thr_ThreadSingletonBase<T> {
 public:
  // The calling thread's object, created on the thread's first call. A
  // constructor that throws leaves no object, slot value or count behind;
  // the registered finaliser stays.
  static T& Instance();

 protected:
  thr_ThreadSingleton();
  ~thr_ThreadSingleton();
};

template <class T>
thr_ThreadSlot thr_ThreadSingletonBase<T>::s_Slot;

template <class T>
std::atomic<int> thr_ThreadSingletonBase<T>::s_LiveCount{0};

template <class T>
thr_ThreadSingletonBase<T>::thr_ThreadSingletonBase() {
  {
    thr_ScopedLock<thr_GlobalLock> const globalHeld(thr_GlobalLock::Instance());
    if (s_LiveCount.load(std::memory_order_relaxed) == 0 && !s_Slot.Allocate()) throw std::bad_alloc();
    s_LiveCount.fetch_add(1, std::memory_order_release);
  }
  s_Slot.SetValue(this);
}

template <class T>
thr_ThreadSingletonBase<T>::~thr_ThreadSingletonBase() = default;

template <class T>
T* thr_ThreadSingletonBase<T>::Instance() {
  if (s_LiveCount.load(std::memory_order_acquire) < 1) return nullptr;
  return static_cast<T*>(static_cast<thr_ThreadSingletonBase*>(s_Slot.GetValue()));
}

template <class T>
int thr_ThreadSingletonBase<T>::SlotIndex() {
  return s_Slot.Index();
}

template <class T>
int thr_ThreadSingletonBase<T>::LiveCount() {
  return s_LiveCount.load(std::memory_order_acquire);
}

template <class T>
void thr_ThreadSingletonBase<T>::Uncount() {
  thr_ScopedLock<thr_GlobalLock> const globalHeld(thr_GlobalLock::Instance());
  if (s_LiveCount.fetch_sub(1, std::memory_order_acq_rel) == 1) s_Slot.Free();
}

template <class T>
int thr_ThreadSingletonBase<T>::Finalize() {
  if (s_LiveCount.load(std::memory_order_acquire) == 0) return 0;
  auto* base = static_cast<thr_ThreadSingletonBase*>(s_Slot.GetValue());
  if (base) {
    T* instance = static_cast<T*>(base);
    instance->~T();
    mem_Free(instance);
  }
  s_Slot.SetValue(nullptr);
  if (!base) return 0;
  Uncount();
  return 1;
}

template <class T>
thr_ThreadSingleton<T>::thr_ThreadSingleton() = default;

template <class T>
thr_ThreadSingleton<T>::~thr_ThreadSingleton() = default;

template <class T>
T& thr_ThreadSingleton<T>::Instance() {
  using Base = thr_ThreadSingletonBase<T>;
  if (T* instance = Base::Instance()) return *instance;
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().Register(&Base::Finalize);
  void* memory = mem_OperatorNewThrow(sizeof(T));
  try {
    ::new (memory) T();
  } catch (...) {
    // The base constructor has stored and counted the object only if the
    // calling thread's slot now holds a value.
    if (Base::s_Slot.GetValue()) {
      Base::s_Slot.SetValue(nullptr);
      Base::Uncount();
    }
    mem_Free(memory);
    throw;
  }
  return *static_cast<T*>(memory);
}

#endif
