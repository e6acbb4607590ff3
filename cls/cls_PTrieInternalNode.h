#ifndef CLS_CLS_PTRIEINTERNALNODE_H
#define CLS_CLS_PTRIEINTERNALNODE_H

#include "cls/cls_PTrieKey.h"
#include "cls/cls_PTrieNode.h"

// An inner node of the trie: routes a key by its bit m_Bit. Every key
// below agrees with the others in all bits above m_Bit.
template <class K, class V, int N>
class cls_PTrieInternalNode : public cls_PTrieNode<K, V, N> {
 public:
  typedef cls_PTrieNode<K, V, N> Node;
  typedef typename Node::Trie Trie;
  typedef typename Node::Iter Iter;

  cls_PTrieInternalNode(int bit, Node* one, Node* zero) : m_Bit(bit), m_One(one), m_Zero(zero) {}
  cls_PTrieInternalNode(cls_PTrieInternalNode const&) = delete;
  cls_PTrieInternalNode& operator=(cls_PTrieInternalNode const&) = delete;
  ~cls_PTrieInternalNode() override {
    delete m_One;
    delete m_Zero;
  }

  V const* Locate(Trie const& trie, K const& key) const override {
    return (trie.m_Key.Bit(m_Bit) ? m_One : m_Zero)->Locate(trie, key);
  }

  int Insert(Trie& trie, K const& key, V const& value) override {
    Node*& child = trie.m_Key.Bit(m_Bit) ? m_One : m_Zero;
    int const r = child->Insert(trie, key, value);
    if (r > m_Bit) return r;
    child = trie.Branch(r, child, key, value);
    return 32;
  }

  Node* Remove(Trie& trie, K const& key) override {
    bool const one = trie.m_Key.Bit(m_Bit) != 0;
    Node*& child = one ? m_One : m_Zero;
    Node* const r = child->Remove(trie, key);
    if (r == child) return this;
    delete child;
    child = r;
    if (r != nullptr) return this;
    // This node is left with one child: hand it to the parent, which
    // deletes this node in its place.
    Node*& other = one ? m_Zero : m_One;
    Node* const survivor = other;
    other = nullptr;
    return survivor;
  }

  int Next(Iter& iter) const override {
    // Read once: the descent below changes the iterator's key.
    int const bit = cls_PTrieKey<K, N>(iter.m_Key).Bit(m_Bit);
    if (bit == 0 && m_Zero->Next(iter)) return 1;
    return m_One->Next(iter);
  }

  int Bit() const { return m_Bit; }
  Node const* One() const { return m_One; }
  Node const* Zero() const { return m_Zero; }

 private:
  int m_Bit;
  Node* m_One;
  Node* m_Zero;
};

#endif
