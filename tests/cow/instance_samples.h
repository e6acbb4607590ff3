// Sample keys and values of every exported container instance: Make(i)
// gives distinct values for distinct i, Same compares two values by content.
#ifndef TESTS_COW_INSTANCE_SAMPLES_H
#define TESTS_COW_INSTANCE_SAMPLES_H

#include <string>
#include <vector>

#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_FixedArray.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "vessik/atr_String.h"
#include "vessik/omi_BlkBitVect.h"

// The primary template serves arithmetic types, and the specializations below cover strings, bit
// vectors and containers. Container samples are built from Sample of their element type, and lists
// compare that way too, so a list of lists works without a specialization of its own.
template <class T>
struct Sample {
  // Numbers: negatives, fractions and large magnitudes among them.
  static T Make(int i) {
    // For unsigned int the cast comes before the multiplication, so the product wraps modulo 2^32
    // instead of overflowing a signed int. The multiplier is odd, so distinct i still give
    // distinct results: 1 gives 2654435761 and 2 gives 1013904226.
    if constexpr (std::is_floating_point_v<T>)
      return static_cast<T>(i * 0.75 - 10);
    else if constexpr (std::is_unsigned_v<T>)
      return static_cast<T>(i) * 2654435761u;
    else
      return i * 7919 - 100000;
  }
  static bool Same(T a, T b) { return a == b; }
};

template <>
struct Sample<cow_String> {
  // The first number scatters the text order relative to i, and the suffix keeps values distinct
  // once that number repeats after 101 steps. The first four are s0-0, s37-1, s74-2 and s10-3.
  static cow_String Make(int i) { return cow_String(("s" + std::to_string(i * 37 % 101) + "-" + std::to_string(i)).c_str()); }
  static bool Same(cow_String const& a, cow_String const& b) { return a == b; }
};

template <>
struct Sample<atr_String> {
  static atr_String Make(int i) { return atr_String(Sample<cow_String>::Make(i).c_str()); }
  static bool Same(atr_String const& a, atr_String const& b) { return std::string(a.c_str()) == b.c_str(); }
};

template <>
struct Sample<omi_BlkBitVect> {
  static omi_BlkBitVect Make(int i) {
    omi_BlkBitVect v;
    v.SetBit(static_cast<unsigned>(i));
    v.SetBit(100000u + static_cast<unsigned>(i));
    return v;
  }
  static bool Same(omi_BlkBitVect const& a, omi_BlkBitVect const& b) {
    if (a.Count() != b.Count()) return false;
    // Count has already caught vectors with different numbers of set bits. If a word holds 32
    // bits, 4000 words reach bit 127999, which covers both bits of a sample up to i = 27999.
    for (unsigned w = 0; w < 4000; ++w)
      if (a.GetWord(w) != b.GetWord(w)) return false;
    return true;
  }
};

template <class T>
struct Sample<cow_FixedArray<T>> {
  static cow_FixedArray<T> Make(int i) { return cow_FixedArray<T>(3, Sample<T>::Make(i)); }
  static bool Same(cow_FixedArray<T> const& a, cow_FixedArray<T> const& b) { return a == b; }
};

template <class T>
struct Sample<cow_List<T>> {
  // i % 4 + 1 elements.
  static cow_List<T> Make(int i) {
    cow_List<T> l;
    // The first element is Make(i) itself, so lists for distinct i differ there even when their
    // lengths match. For i = 6 the list holds the samples 6, 7 and 8.
    for (int k = 0; k <= i % 4; ++k) l.Append(Sample<T>::Make(i + k));
    return l;
  }
  static bool Same(cow_List<T> const& a, cow_List<T> const& b) {
    // Equal lengths are established first, so the loop can index both lists with k.
    if (a.Length() != b.Length()) return false;
    for (int k = 0; k < a.Length(); ++k)
      if (!Sample<T>::Same(a.ConstGet(k), b.ConstGet(k))) return false;
    return true;
  }
};

// A tree's entries in key order.
template <class K, class V>
std::vector<std::pair<K, V>> Entries(cow_Btree<K, V> const& t) {
  std::vector<std::pair<K, V>> out;
  cow_BtreeIterator<K, V> it(t);
  for (it.First(); !it.IsDone(); it.Next()) out.emplace_back(it.CurrentKey(), it.CurrentValue());
  return out;
}

template <>
struct Sample<cow_Btree<int, int>> {
  static cow_Btree<int, int> Make(int i) {
    cow_Btree<int, int> t;
    // Keys run upward from i and share the value -i, so i = 3 gives keys 3 to 6 with value -3.
    // Distinct i differ in their smallest key.
    for (int k = 0; k <= i % 4; ++k) t.InsertUnlessMember(i + k, -i);
    return t;
  }
  // Comparing entries rather than nodes makes two trees with the same contents equal even if their
  // nodes are laid out differently.
  static bool Same(cow_Btree<int, int> const& a, cow_Btree<int, int> const& b) { return Entries(a) == Entries(b); }
};

#endif
