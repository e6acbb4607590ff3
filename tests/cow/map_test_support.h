// Helpers of the map tests: the tree's shape, and a map's entries as a
// std::map.
#ifndef TESTS_COW_MAP_TEST_SUPPORT_H
#define TESTS_COW_MAP_TEST_SUPPORT_H

#include <map>
#include <sstream>
#include <string>

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_Map.h"

inline std::string KeyText(int k) { return std::to_string(k); }
inline std::string KeyText(unsigned k) { return std::to_string(k); }
inline std::string KeyText(cow_String const& k) { return std::string(k.GetText(), k.GetLength()); }

// Reaches the nodes of a map through an iterator's node array; the first
// entry is the root.
template <class K, class V>
class ShapeProbe : public cow_ConstMapIterator<K, V> {
 public:
  explicit ShapeProbe(cow_Map<K, V> const& m) : cow_ConstMapIterator<K, V>(m) { this->First(); }

  // "key(child0,child1)", or "key" for a leaf; "" for an empty map.
  std::string Shape() const { return this->m_Nodes[0] ? Text(this->m_Nodes[0]) : ""; }

 private:
  using Node = cow_MapNode<K, V>;
  static std::string Text(Node const* n) {
    if (!n) return "";
    std::string s = KeyText(n->m_Key);
    if (n->m_Child0.HasValue() || n->m_Child1.HasValue())
      s += "(" + Text(n->m_Child0.GetPtr()) + "," + Text(n->m_Child1.GetPtr()) + ")";
    return s;
  }
};

template <class K, class V>
std::string ShapeOf(cow_Map<K, V> const& m) {
  return ShapeProbe<K, V>(m).Shape();
}

// Keys in iterator order, comma-separated.
template <class It>
std::string Walk(It& it) {
  std::string s;
  bool first = true;
  for (it.First(); !it.IsDone(); it.Next(), first = false) s += (first ? "" : ",") + KeyText(it.CurrentKey());
  return s;
}

#endif
