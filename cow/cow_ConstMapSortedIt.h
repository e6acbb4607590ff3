#ifndef COW_COW_CONSTMAPSORTEDIT_H
#define COW_COW_CONSTMAPSORTEDIT_H

#include <cstdlib>
#include <type_traits>

#include "cow/cow_ConstMapIterator.h"
#include "typ/plintor_api.h"
#include "cow/cow_String.h"

// A map iterator whose First sorts the snapshot's entries by key: signed
// order for int keys, unsigned byte order up to the first NUL for cow_String
// keys (the natural-order switch plays no part). Keys that compare equal
// (strings equal up to an embedded NUL) come out in no fixed order. The
// compare function is AscSortCmp; unsigned int keys have none.
template <class K, class V>
class cow_ConstMapSortedIt : public cow_ConstMapIterator<K, V> {
  static_assert(std::is_same_v<K, int> || std::is_same_v<K, cow_String>,
                "maps are sorted by int or cow_String keys only");

 public:
  using Node = typename cow_ConstMapIterator<K, V>::Node;

  explicit cow_ConstMapSortedIt(cow_Map<K, V> const& map) noexcept
      : cow_ConstMapIterator<K, V>(map), m_Compare(&AscSortCmp) {}
  ~cow_ConstMapSortedIt();

  void First();

  // Both take two pointers to node-array entries and compare the keys:
  // -1 when the first sorts before the second, 0 when equal, 1 otherwise.
  static int AscSortCmp(void const* a, void const* b);
  static int DescSortCmp(void const* a, void const* b) {
    K const& x = KeyOf(a);
    K const& y = KeyOf(b);
    return x > y ? -1 : (x == y ? 0 : 1);
  }

 private:
  static K const& KeyOf(void const* entry) noexcept {
    return (*static_cast<Node const* const*>(entry))->m_Key;
  }

  int (*m_Compare)(void const*, void const*);
};

template <class K, class V>
cow_ConstMapSortedIt<K, V>::~cow_ConstMapSortedIt() {}

template <class K, class V>
void cow_ConstMapSortedIt<K, V>::First() {
  int32_t const n = this->Build();
  std::qsort(this->m_Nodes, static_cast<size_t>(n), sizeof(Node const*), m_Compare);
}

template <class K, class V>
int cow_ConstMapSortedIt<K, V>::AscSortCmp(void const* a, void const* b) {
  K const& x = KeyOf(a);
  K const& y = KeyOf(b);
  return x < y ? -1 : (x == y ? 0 : 1);
}

// Exported members of a sorted iterator instance: First, the destructor and
// AscSortCmp.
#define COW_MAPSORTEDIT_INSTANCE(kind, api, K, V)                        \
  kind api void cow_ConstMapSortedIt<K, V>::First();                     \
  kind api cow_ConstMapSortedIt<K, V>::~cow_ConstMapSortedIt();          \
  kind api int cow_ConstMapSortedIt<K, V>::AscSortCmp(void const*, void const*);

#define COW_MAPSORTEDIT_EXPORTED_PAIRS(X) \
  X(int, cow_String)                      \
  X(cow_String, float)                    \
  X(cow_String, cow_String)

#define COW_MAPSORTEDIT_EXTERN(K, V) COW_MAPSORTEDIT_INSTANCE(extern template, PLINTOR_API, K, V)
COW_MAPSORTEDIT_EXPORTED_PAIRS(COW_MAPSORTEDIT_EXTERN)
#undef COW_MAPSORTEDIT_EXTERN

#endif
