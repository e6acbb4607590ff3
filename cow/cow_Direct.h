#ifndef COW_COW_DIRECT_H
#define COW_COW_DIRECT_H

#include <cstring>
#include <new>
#include <type_traits>

#include "vessik/mem_Alloc.h"

// Copy policy of cow_COW: a new heap T made with T's copy constructor. A
// class type is made with new (its own allocation operator; the library's
// classes allocate through the core library); any other type is copied into
// mem_Malloc storage of its size. Both match what cow_HeldDelete frees.
template <class T>
struct cow_Direct {
  static T* Copy(T const& t) {
    if constexpr (std::is_class_v<T>) {
      return new T(t);
    } else {
      void* storage = mem_OperatorNewThrow(sizeof(T));
      std::memcpy(storage, &t, sizeof(T));
      return static_cast<T*>(storage);
    }
  }
};

#endif
