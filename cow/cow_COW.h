#ifndef COW_COW_COW_H
#define COW_COW_COW_H

#include "cow/cow_CountedHld.h"

// Copy-on-write holder: a counted holder whose Get gives the caller a
// private copy of a shared referent first, made by Policy::Copy (cow_Direct,
// cow_Virtual). ConstGet never copies. Get and ConstGet on an empty holder
// yield no object; test HasValue first where a holder may be empty.
template <class T, class Policy>
class cow_COW : public cow_CountedHld<T> {
 public:
  // Adopts p, as the counted holder does.
  explicit cow_COW(T* p = nullptr) : cow_CountedHld<T>(p) {}
  // Adopts Policy::Copy(t). The count is allocated first, so a failing copy
  // leaves nothing behind.
  explicit cow_COW(T const& t) : cow_CountedHld<T>(nullptr) { this->m_Referent = Policy::Copy(t); }
  cow_COW(cow_COW const& o) noexcept = default;
  ~cow_COW() = default;
  cow_COW& operator=(cow_COW const& o) noexcept {
    cow_CountedHld<T>::operator=(o);
    return *this;
  }
  cow_COW& operator=(T* p) {
    cow_CountedHld<T>::operator=(p);
    return *this;
  }

  // The referent for writing: a shared one is first replaced by a copy that
  // this holder alone owns; the other sharers keep the original.
  T& Get() {
    if (!this->Exclusive()) this->AdoptPrivateCopy(Policy::Copy(this->GetRef()));
    return *this->GetPtr();
  }
  T const& ConstGet() const noexcept { return this->GetRef(); }
  bool HasValue() const noexcept { return this->m_Referent != nullptr; }
};

#endif
