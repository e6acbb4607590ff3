#ifndef COW_COW_ARRAYSTORAGE_H
#define COW_COW_ARRAYSTORAGE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "vessik/mem_Alloc.h"

// Element storage of the fixed and two-dimensional arrays.
//
// Plain element types (numbers) get one mem_Malloc block of count elements,
// not initialised. Other types get one block from the small-object
// allocator holding a 32-bit element count ahead of the elements, which are
// default-constructed (empty strings); releasing destroys every element and
// frees the block. Every block goes back with mem_Free.
//
// A count that is negative, above the largest signed 32-bit value (element
// indexes are 32-bit), or whose byte size does not fit fails as the
// allocator does when out of memory: std::bad_alloc, nothing allocated.
template <class T>
struct cow_ArrayStorage {
  static constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
  static constexpr size_t kHeader = (sizeof(int32_t) + alignof(T) - 1) / alignof(T) * alignof(T);

  static T* Allocate(int64_t count) {
    if (count < 0 || count > INT32_MAX) throw std::bad_alloc();
    size_t const n = static_cast<size_t>(count);
    if (n > (SIZE_MAX - kHeader) / sizeof(T)) throw std::bad_alloc();
    if constexpr (kPlain) {
      return static_cast<T*>(mem_OperatorNewThrow(n * sizeof(T)));
    } else {
      char* block = static_cast<char*>(mem_OperatorNewTinyThrow(kHeader + n * sizeof(T)));
      T* data = reinterpret_cast<T*>(block + kHeader);
      int32_t made = 0;
      try {
        for (; made < static_cast<int32_t>(n); ++made) ::new (static_cast<void*>(data + made)) T();
      } catch (...) {
        Destroy(data, made);
        mem_Free(block);
        throw;
      }
      std::memcpy(block, &made, sizeof made);
      return data;
    }
  }

  // Null is accepted.
  static void Release(T* data) noexcept {
    if (!data) return;
    if constexpr (kPlain) {
      mem_Free(data);
    } else {
      char* block = reinterpret_cast<char*>(data) - kHeader;
      int32_t count;
      std::memcpy(&count, block, sizeof count);
      Destroy(data, count);
      mem_Free(block);
    }
  }

  // Fresh storage for count elements holding copies of src[0 .. count-1],
  // copied in order (by assignment for constructed types).
  static T* CopyOf(T const* src, int64_t count) {
    T* data = Allocate(count);
    if constexpr (kPlain) {
      if (count > 0) std::memcpy(data, src, static_cast<size_t>(count) * sizeof(T));
    } else {
      try {
        for (int64_t i = 0; i < count; ++i) data[i] = src[i];
      } catch (...) {
        Release(data);
        throw;
      }
    }
    return data;
  }

 private:
  static void Destroy(T* data, int32_t count) noexcept {
    for (int32_t i = 0; i < count; ++i) data[i].~T();
  }
};

#endif
