#ifndef COW_COW_BTREEKEYORDER_H
#define COW_COW_BTREEKEYORDER_H

#include <cmath>
#include <cstring>
#include <type_traits>

#include "cow/cow_KeyCompare.h"
#include "cow/cow_String.h"
#include "vessik/atr_String.h"

// Key order of cow_Btree. Compare(n, k) places a searched key k against a
// node's key n: negative when k orders before n, positive when after, 0 for
// the same key (the sense of cow_KeyCompare(n, k)). IsKey(k) is false for a
// value that can never be a key; the tree neither finds, stores nor removes
// such a value.
//
// Any other key type orders by its operator<.
template <class K>
struct cow_BtreeKeyOrder {
  static int Compare(K const& n, K const& k) {
    if (k < n) return -1;
    return n < k ? 1 : 0;
  }
  static constexpr bool IsKey(K const&) noexcept { return true; }
};

// Numbers order by value. For floating-point keys equal values are one key
// (-0.0 and 0.0 among them) and a NaN, which is neither before nor after
// anything, is never a key.
template <class K>
  requires std::is_arithmetic_v<K>
struct cow_BtreeKeyOrder<K> {
  static constexpr int Compare(K n, K k) noexcept {
    if (k > n) return 1;
    return k < n ? -1 : 0;
  }
  static bool IsKey(K k) noexcept {
    if constexpr (std::is_floating_point_v<K>)
      return !std::isnan(k);
    else
      return true;
  }
};

// cow_KeyCompare: natural order (strnatcmp) while the core library's
// natural-order flag is set, else unsigned bytes. Compare reads the flag at
// each call; a search takes ForLookup() first and so reads it once. A tree's
// keys sit where the order of their insertion put them: changing the flag
// while a string-keyed tree holds keys leaves that tree in the old order,
// and later searches in it can miss keys that are there. Set the flag before
// filling such trees, or rebuild them after.
template <>
struct cow_BtreeKeyOrder<cow_String> {
  // The order fixed for one search.
  struct Lookup {
    int Compare(cow_String const& n, cow_String const& k) const noexcept {
      int const c = m_Order(n, k);
      return (c > 0) - (c < 0);
    }
    cow_KeyOrder m_Order;
  };
  static Lookup ForLookup() noexcept { return Lookup{cow_KeyOrder::Current()}; }
  static int Compare(cow_String const& n, cow_String const& k) { return ForLookup().Compare(n, k); }
  static constexpr bool IsKey(cow_String const&) noexcept { return true; }
};

// Unsigned bytes up to the first NUL, whatever the natural-order flag says;
// a string without representation reads as empty.
template <>
struct cow_BtreeKeyOrder<atr_String> {
  static int Compare(atr_String const& n, atr_String const& k) noexcept {
    int const c = std::strcmp(k.GetText(), n.GetText());
    return (c > 0) - (c < 0);
  }
  static constexpr bool IsKey(atr_String const&) noexcept { return true; }
};

// The comparison one search uses from its first step to its last: the
// order's ForLookup() where it has one (an order that reads process-wide
// state reads it there), else the order itself.
template <class Order>
auto cow_BtreeLookupOrder() noexcept {
  if constexpr (requires { Order::ForLookup(); })
    return Order::ForLookup();
  else
    return Order{};
}

#endif
