#ifndef COW_COW_RELEASEHOLDER_H
#define COW_COW_RELEASEHOLDER_H

#include "cow/cow_CountedHldBase.h"

// Release hook for heap holders handed around without their referent type
// (a persistent class registers one for its holders). The hook is typed by
// the exact holder class it was registered for.
using cow_ReleaseHolderFn = void (*)(cow_CountedHldBase* holder);

// Given a heap Holder (made with new) or null: null does nothing; otherwise
// one share is dropped (the last deletes the referent and the count) and the
// holder object is freed.
template <class Holder>
void cow_ReleaseHolder(cow_CountedHldBase* holder) noexcept {
  if (holder) delete static_cast<Holder*>(holder);
}

#endif
