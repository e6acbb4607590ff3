#ifndef THR_OMI_SINGLETON_H
#define THR_OMI_SINGLETON_H

#include <new>

#include "typ/plintor_api.h"
#include "vessik/mem_Alloc.h"

// A process-wide object created on first use, without a lock: the first
// Instance() of a type must not race with another.
//
//   class X : public omi_Singleton<X> {
//     friend class omi_Singleton<X>;
//     friend class omi_SingletonBase<X>;
//     X();
//     ~X();
//   };
//
// The base constructor records the object, so code run by X's constructor
// already finds it through Instance(). Objects come from the core library's
// allocator.
template <class T>
class PLINTOR_API omi_SingletonBase {
 public:
  // Deletes the instance, if there is one, and forgets it.
  static void Finalize();

 protected:
  omi_SingletonBase();
  ~omi_SingletonBase();
  // The instance, or null.
  static T* Instance();

 private:
  template <class>
  friend class omi_Singleton;

  static omi_SingletonBase* s_Instance;
};

template <class T>
class PLINTOR_API omi_Singleton : public omi_SingletonBase<T> {
 public:
  // The instance, created on the first call.
  static T& Instance();

 protected:
  omi_Singleton();
  ~omi_Singleton();
};

template <class T>
omi_SingletonBase<T>* omi_SingletonBase<T>::s_Instance = nullptr;

template <class T>
omi_SingletonBase<T>::omi_SingletonBase() {
  s_Instance = this;
}

template <class T>
omi_SingletonBase<T>::~omi_SingletonBase() = default;

template <class T>
T* omi_SingletonBase<T>::Instance() {
  return static_cast<T*>(s_Instance);
}

template <class T>
void omi_SingletonBase<T>::Finalize() {
  if (!s_Instance) return;
  T* instance = static_cast<T*>(s_Instance);
  instance->~T();
  mem_Free(instance);
  s_Instance = nullptr;
}

template <class T>
omi_Singleton<T>::omi_Singleton() = default;

template <class T>
omi_Singleton<T>::~omi_Singleton() = default;

template <class T>
T& omi_Singleton<T>::Instance() {
  if (T* instance = omi_SingletonBase<T>::Instance()) return *instance;
  void* memory = mem_OperatorNewThrow(sizeof(T));
  try {
    ::new (memory) T();
  } catch (...) {
    omi_SingletonBase<T>::s_Instance = nullptr;
    mem_Free(memory);
    throw;
  }
  return *static_cast<T*>(memory);
}

#endif
