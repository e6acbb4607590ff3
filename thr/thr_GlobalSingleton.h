#ifndef THR_THR_GLOBALSINGLETON_H
#define THR_THR_GLOBALSINGLETON_H

#include <atomic>
#include <new>

#include "thr/thr_GlobalLock.h"
#include "thr/thr_Mutex.h"
#include "thr/thr_ScopedLock.h"
#include "thr/thr_ThreadSafety.h"
#include "typ/plintor_api.h"
#include "vessik/mem_Alloc.h"

// A process-wide object created on first use under double-checked locking,
// with a mutex of its own that T's members may hold (Lock/Unlock).
//
//   class X : public thr_GlobalSingleton<X> {
//     friend class thr_GlobalSingleton<X>;
//     friend class thr_GlobalSingletonBase<X>;
//     X();
//     ~X();
//   };
//
// The unlocked first check of Instance() sees the object only once its
// constructor has finished. Objects come from the core library's allocator.
template <class T>
class PLINTOR_API thr_GlobalSingletonBase {
 public:
  // Destroys the instance and the singleton's mutex. Without an instance it
  // does nothing, and a mutex already made stays.
  static void Finalize();

 protected:
  thr_GlobalSingletonBase();
  ~thr_GlobalSingletonBase();
  // The published instance, or null.
  static T* Instance();
  // The singleton's own mutex; it exists once Instance() has been called.
  static void Lock() THR_NO_THREAD_SAFETY_ANALYSIS;
  static void Unlock() THR_NO_THREAD_SAFETY_ANALYSIS;

 private:
  template <class>
  friend class thr_GlobalSingleton;

  static std::atomic<thr_GlobalSingletonBase*> s_Instance;
  // The object whose constructor is running; guarded by the mutex.
  static thr_GlobalSingletonBase* s_Constructing;
  static std::atomic<thr_Mutex*> s_Mutex;
};

template <class T>
class PLINTOR_API thr_GlobalSingleton : public thr_GlobalSingletonBase<T> {
 public:
  // The instance, created on the first call. A constructor that throws
  // leaves no instance behind and the mutex unlocked.
  static T& Instance();

 protected:
  thr_GlobalSingleton();
  ~thr_GlobalSingleton();
};

template <class T>
std::atomic<thr_GlobalSingletonBase<T>*> thr_GlobalSingletonBase<T>::s_Instance{nullptr};

template <class T>
thr_GlobalSingletonBase<T>* thr_GlobalSingletonBase<T>::s_Constructing = nullptr;

template <class T>
std::atomic<thr_Mutex*> thr_GlobalSingletonBase<T>::s_Mutex{nullptr};

template <class T>
thr_GlobalSingletonBase<T>::thr_GlobalSingletonBase() {
  s_Constructing = this;
}

template <class T>
thr_GlobalSingletonBase<T>::~thr_GlobalSingletonBase() = default;

template <class T>
T* thr_GlobalSingletonBase<T>::Instance() {
  return static_cast<T*>(s_Instance.load(std::memory_order_acquire));
}

template <class T>
void thr_GlobalSingletonBase<T>::Lock() {
  s_Mutex.load(std::memory_order_acquire)->Lock();
}

template <class T>
void thr_GlobalSingletonBase<T>::Unlock() {
  s_Mutex.load(std::memory_order_acquire)->Unlock();
}

template <class T>
void thr_GlobalSingletonBase<T>::Finalize() {
  thr_GlobalSingletonBase* base = s_Instance.load(std::memory_order_acquire);
  if (!base) return;
  thr_Mutex* mutex = s_Mutex.load(std::memory_order_acquire);
  thr_ScopedLock<thr_Mutex> held(*mutex);
  T* instance = static_cast<T*>(base);
  instance->~T();
  mem_Free(instance);
  s_Instance.store(nullptr, std::memory_order_release);
  // s_Mutex changes only under the global lock, taken before the mutex is
  // let go.
  thr_ScopedLock<thr_GlobalLock> const globalHeld(thr_GlobalLock::Instance());
  held.Unlock();
  delete mutex;
  s_Mutex.store(nullptr, std::memory_order_release);
}

template <class T>
thr_GlobalSingleton<T>::thr_GlobalSingleton() = default;

template <class T>
thr_GlobalSingleton<T>::~thr_GlobalSingleton() = default;

template <class T>
T& thr_GlobalSingleton<T>::Instance() {
  using Base = thr_GlobalSingletonBase<T>;
  if (T* instance = Base::Instance()) return *instance;

  thr_Mutex* mutex;
  {
    thr_ScopedLock<thr_GlobalLock> const globalHeld(thr_GlobalLock::Instance());
    mutex = Base::s_Mutex.load(std::memory_order_relaxed);
    if (!mutex) {
      mutex = new thr_Mutex(0);
      Base::s_Mutex.store(mutex, std::memory_order_release);
    }
  }

  thr_ScopedLock<thr_Mutex> const held(*mutex);
  Base* base = Base::s_Instance.load(std::memory_order_relaxed);
  // Reached again from the constructor on the creating thread.
  if (!base) base = Base::s_Constructing;
  if (!base) {
    void* memory = nullptr;
    try {
      memory = mem_OperatorNewThrow(sizeof(T));
      ::new (memory) T();
    } catch (...) {
      Base::s_Constructing = nullptr;
      mem_Free(memory);
      throw;
    }
    base = Base::s_Constructing;
    Base::s_Constructing = nullptr;
    Base::s_Instance.store(base, std::memory_order_release);
  }
  return *static_cast<T*>(base);
}

#endif
