#ifndef COW_COW_COUNTEDHLD_H
#define COW_COW_COUNTEDHLD_H

#include <cstdint>
#include <type_traits>

#include "cow/cow_CountedHldBase.h"
#include "vessik/mem_Alloc.h"

// How a holder deletes its referent when the last share goes, and so how a
// referent handed to a holder must have been allocated:
// - a class type is deleted with delete (its own, possibly virtual, deleting
//   destructor and allocation operator), so it is made with new;
// - any other type (int, double, pointers) only has its storage freed with
//   mem_Free, so it is made with mem_Malloc.
// A referent type that needs something else (a block another library
// allocated through the core allocator, say) specialises this.
template <class T>
struct cow_HeldDelete {
  static void Delete(T* p) noexcept {
    if constexpr (std::is_class_v<T>) {
      static_assert(sizeof(T) > 0, "the referent type must be complete where it is deleted");
      delete p;
    } else {
      mem_Free(p);
    }
  }
};

// Shared owner of a heap T. Copies share the referent and raise the count;
// the last holder to go deletes the referent and the count. The holder tests
// nothing: GetRef on an empty holder yields no object.
template <class T>
class cow_CountedHld : public cow_CountedHldBase {
 public:
  // Adopts p (null gives an empty holder). If the count cannot be allocated
  // the exception propagates and p stays the caller's.
  explicit cow_CountedHld(T* p = nullptr) : cow_CountedHldBase(p) {}
  cow_CountedHld(cow_CountedHld const& o) noexcept : cow_CountedHldBase(o) {}
  ~cow_CountedHld() { DropReference(); }

  // Takes the source's share before dropping its own, so self-assignment
  // and a source living inside this holder's own referent are safe.
  cow_CountedHld& operator=(cow_CountedHld const& o) noexcept {
    ++*o.m_Counter;
    uint32_t* counter = o.m_Counter;
    void* referent = o.m_Referent;
    DropReference();
    m_Counter = counter;
    m_Referent = referent;
    return *this;
  }

  // Adopts p in place of the current referent. An exclusive holder deletes
  // its old referent and keeps its count; a shared one leaves its group with
  // a new count of 1, and the other sharers keep the old referent. Giving
  // the holder its own referent changes nothing. If a new count cannot be
  // allocated the holder is unchanged and p stays the caller's.
  cow_CountedHld& operator=(T* p) {
    if (p == m_Referent) return *this;
    if (*m_Counter == 1) {
      DeleteReferent();
    } else {
      uint32_t* counter = NewCounter();
      --*m_Counter;
      m_Counter = counter;
    }
    m_Referent = p;
    return *this;
  }

  T* GetPtr() const noexcept { return static_cast<T*>(m_Referent); }
  T const& GetRef() const noexcept { return *GetPtr(); }

 protected:
  // Count - 1; the last share deletes the referent and the count.
  void DropReference() noexcept {
    if (--*m_Counter == 0) Delete();
  }
  // Deletes the referent, if any, and frees the count; both become null.
  void Delete() noexcept {
    DeleteReferent();
    m_Referent = nullptr;
    mem_Free(m_Counter);
    m_Counter = nullptr;
  }
  // Deletes the referent, if any; the fields stay as they are.
  void DeleteReferent() noexcept {
    if (m_Referent) cow_HeldDelete<T>::Delete(GetPtr());
  }
  // Replaces a shared referent by copy, which this holder adopts with a new
  // count of 1; the other sharers keep the old one. The count is allocated
  // before anything changes, and the copy is deleted if that fails.
  void AdoptPrivateCopy(T* copy) {
    uint32_t* counter;
    try {
      counter = NewCounter();
    } catch (...) {
      cow_HeldDelete<T>::Delete(copy);
      throw;
    }
    --*m_Counter;
    m_Counter = counter;
    m_Referent = copy;
  }
};

#endif
