#ifndef COW_COW_LISTSORTORDER_H
#define COW_COW_LISTSORTORDER_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/atr_StringCompare.h"
#include "vessik/atr_NaturalOrder.h"
#include "vessik/atr_String.h"

// The order cow_List::Sort uses, for the element types that have one.
// Compare(a, b, natural) is -1, 0 or 1 (for natural-order strings: the sign
// of strnatcmp), and a strict weak order for every value, NaN included.
// natural is the core library's natural-order flag; only cow_String reads it.
template <class T>
struct cow_ListSortOrder {};

template <class T>
struct cow_ListSortOrderNumber {
  static int Compare(T a, T b, bool) noexcept { return a < b ? -1 : (b < a ? 1 : 0); }
};

template <>
struct cow_ListSortOrder<int> : cow_ListSortOrderNumber<int> {};
template <>
struct cow_ListSortOrder<unsigned int> : cow_ListSortOrderNumber<unsigned int> {};

// false before true, as the bytes 0 and 1.
template <>
struct cow_ListSortOrder<bool> : cow_ListSortOrderNumber<bool> {};

// Numbers in IEEE order (-0 equals +0); a NaN sorts after every number and
// equals another NaN, so the order stays consistent.
template <class T>
struct cow_ListSortOrderFloating {
  static int Compare(T a, T b, bool) noexcept {
    bool const aNaN = a != a, bNaN = b != b;
    if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? 1 : -1);
    return a < b ? -1 : (a == b ? 0 : 1);
  }
};

template <>
struct cow_ListSortOrder<float> : cow_ListSortOrderFloating<float> {};
template <>
struct cow_ListSortOrder<double> : cow_ListSortOrderFloating<double> {};

// Strict byte order of the texts, whatever the flag.
template <>
struct cow_ListSortOrder<atr_String> {
  static int Compare(atr_String const& a, atr_String const& b, bool) noexcept { return a.compare(b); }
};

// strnatcmp with the natural-order flag set, else unsigned byte order.
template <>
struct cow_ListSortOrder<cow_String> {
  static int Compare(cow_String const& a, cow_String const& b, bool natural) noexcept {
    return natural ? strnatcmp(a.c_str(), b.c_str()) : a.compare(b);
  }
};

#endif
