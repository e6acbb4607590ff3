#ifndef CLS_CLS_PTRIEITER_H
#define CLS_CLS_PTRIEITER_H

#include "cls/cls_PTrieInternalNode.h"
#include "cls/cls_PTrieLeafNode.h"

template <class K, class V, int N>
class cls_PTrie;

// Walks a trie's keys in ascending order of their bits read as an unsigned
// number (for int: 0, 1, ... INT_MAX, then INT_MIN ... -1). First() starts
// the walk and must come before anything else. An iterator over a trie
// that changes meanwhile yields no defined order but never reads a leaf
// that was removed: it only compares against its current leaf.
template <class K, class V, int N>
class cls_PTrieIter {
 public:
  typedef cls_PTrieLeafNode<K, V, N> Leaf;

  explicit cls_PTrieIter(cls_PTrie<K, V, N> const& trie) : m_Key(), m_Current(nullptr), m_Trie(&trie) {}

  void First() {
    m_Key = K();
    m_Current = nullptr;
    m_Trie->Next(*this);
  }
  void Next() { m_Trie->Next(*this); }
  int IsDone() const { return m_Current == nullptr ? 1 : 0; }
  V const& CurrentValue() const { return m_Current->Value(); }
  K const& CurrentKey() const { return m_Current->Key(); }

 private:
  friend class cls_PTrieInternalNode<K, V, N>;
  friend class cls_PTrieLeafNode<K, V, N>;

  K m_Key;
  Leaf const* m_Current;
  cls_PTrie<K, V, N> const* m_Trie;
};

#endif
