/*
 * Ends each descent through the trie by matching keys or stepping the iterator, and leaves
 * branching and its own deletion to the callers.
 */
#ifndef CLS_CLS_PTRIELEAFNODE_H
#define CLS_CLS_PTRIELEAFNODE_H

#include "cls/cls_PTrieKey.h"
#include "cls/cls_PTrieNode.h"

// A leaf of the trie: one key and its value. Deleting the leaf destroys
// the value.
template <class K, class V, int N>
class cls_PTrieLeafNode : public cls_PTrieNode<K, V, N> {
 public:
  typedef cls_PTrieNode<K, V, N> Node;
  typedef typename Node::Trie Trie;
  typedef typename Node::Iter Iter;

  cls_PTrieLeafNode(K const& key, V const& value) : m_Key(key), m_Value(value) {}
  cls_PTrieLeafNode(cls_PTrieLeafNode const&) = delete;
  cls_PTrieLeafNode& operator=(cls_PTrieLeafNode const&) = delete;

  V const* Locate(Trie const&, K const& key) const override { return key == m_Key ? &m_Value : nullptr; }

  int Insert(Trie& trie, K const& key, V const& value) override {
    if (key == m_Key) {
      m_Value = value;
      trie.SetItem(this);
      return 32;
    }
    // For key 6 against leaf 4 this is bit 1; the nearest ancestor testing a higher bit, or the
    // trie itself, branches there.
    return trie.m_Key.HighestDiffBit(32 * N - 1, cls_PTrieKey<K, N>(m_Key));
  }

  Node* Remove(Trie& trie, K const& key) override {
    if (!(key == m_Key)) return this;
    trie.DecSize();
    return nullptr;
  }

  int Next(Iter& iter) const override {
    if (iter.m_Current == nullptr) {
      iter.m_Current = this;
      iter.m_Key = m_Key;
      return 1;
    }
    // The walk came back to its current leaf: with both fields cleared, an ancestor's one side
    // starts at its lowest leaf.
    iter.m_Current = nullptr;
    iter.m_Key = K();
    return 0;
  }

  K const& Key() const { return m_Key; }
  V const& Value() const { return m_Value; }

 private:
  K m_Key;
  V m_Value;
};

#endif
