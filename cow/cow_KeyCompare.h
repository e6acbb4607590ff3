#ifndef COW_COW_KEYCOMPARE_H
#define COW_COW_KEYCOMPARE_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/atr_NaturalOrder.h"

// Order of string tree keys. The result has the sign of (b minus a):
// positive when a sorts before b, negative when after, 0 when equal. With the
// core library's natural-order flag set it is strnatcmp(b, a); otherwise the
// texts compare as unsigned bytes up to their NUL (+1, -1 or 0). The flag is
// read on every call; a search that compares many times reads it once and
// uses cow_KeyOrder.
struct cow_KeyOrder {
  // The order as the flag stands now.
  static cow_KeyOrder Current() noexcept { return cow_KeyOrder{atr_getNaturalOrder() != 0}; }

  int operator()(cow_String const& a, cow_String const& b) const noexcept {
    if (m_Natural) return strnatcmp(b.c_str(), a.c_str());
    return b.compare(a);
  }

  bool m_Natural;
};

PLINTOR_API inline int cow_KeyCompare(cow_String const& a, cow_String const& b) { return cow_KeyOrder::Current()(a, b); }

#endif
