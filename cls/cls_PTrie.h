#ifndef CLS_CLS_PTRIE_H
#define CLS_CLS_PTRIE_H

#include "cls/cls_PTrieInternalNode.h"
#include "cls/cls_PTrieIter.h"
#include "cls/cls_PTrieKey.h"
#include "cls/cls_PTrieLeafNode.h"
#include "cls/cls_PTrieNode.h"
#include "cls/cls_Uid.h"
#include "cow/cow_abort.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Map from integer keys to values as a crit-bit trie: every inner node
// tests one bit, the bits tested along a path strictly decrease, and each
// key has one leaf. n keys take n leaves and n - 1 inner nodes; a lookup
// tests one bit per inner node on its path and compares keys once, at the
// leaf. The trie owns its nodes; deleting it deletes them and their values.
//
// One thread at a time: even the const lookups write the copy of the key
// the nodes read (m_Key).
template <class K, class V, int N>
class cls_PTrie : public mem_AllocationOperators {
 public:
  typedef cls_PTrieNode<K, V, N> Node;
  typedef cls_PTrieInternalNode<K, V, N> InternalNode;
  typedef cls_PTrieLeafNode<K, V, N> Leaf;
  typedef cls_PTrieIter<K, V, N> Iter;

  cls_PTrie() : m_Size(0), m_Key(), m_Root(nullptr), m_Item(nullptr), m_FoundKey(), m_Found(nullptr) {}
  cls_PTrie(cls_PTrie const&) = delete;
  cls_PTrie& operator=(cls_PTrie const&) = delete;
  ~cls_PTrie() { Clear(); }

  int Size() const { return m_Size; }

  // Adds key, or replaces the value of a present key; answers the stored
  // value. If a node cannot be allocated the trie is unchanged.
  V const& Insert(K const& key, V const& value) {
    if (m_Root == nullptr) {
      m_Root = NewLeaf(key, value);
      return m_Item->Value();
    }
    m_Key = key;
    int const r = m_Root->Insert(*this, key, value);
    if (static_cast<unsigned>(r) >= 32u) return m_Item->Value();
    m_Root = Branch(r, m_Root, key, value);
    return m_Item->Value();
  }

  // Removes key when present.
  void Remove(K const& key) {
    m_Key = key;
    if (m_Root == nullptr) return;
    m_Found = nullptr;
    Node* const r = m_Root->Remove(*this, key);
    if (r == m_Root) return;
    delete m_Root;
    m_Root = r;
  }

  // The value of a present key. An absent key ends the process.
  V const& ConstGet(K const& key) const {
    V const* value = ConstGetPtr(key);
    if (value == nullptr) cow_abort();
    return *value;
  }

  // The value of key, or null when it is absent.
  V const* ConstGetPtr(K const& key) const {
    if (m_Found != nullptr && m_FoundKey == key) return m_Found;
    if (m_Root == nullptr) return nullptr;
    m_Key = key;
    V const* value = m_Root->Locate(*this, key);
    if (value != nullptr) {
      m_FoundKey = key;
      m_Found = value;
    }
    return value;
  }

  // Deletes every node.
  void Clear() {
    m_Found = nullptr;
    if (m_Root == nullptr) return;
    delete m_Root;
    m_Root = nullptr;
    m_Size = 0;
  }

  // Advances iter to the next leaf; 1 when there is one.
  int Next(Iter& iter) const { return m_Root == nullptr ? 0 : m_Root->Next(iter); }

  // The root node (null when empty), for structural checks.
  Node const* Root() const { return m_Root; }

 private:
  friend class cls_PTrieInternalNode<K, V, N>;
  friend class cls_PTrieLeafNode<K, V, N>;

  void IncSize() { ++m_Size; }
  void DecSize() { --m_Size; }
  void SetItem(Leaf* leaf) { m_Item = leaf; }

  // A new leaf for key, counted and remembered as the item.
  Leaf* NewLeaf(K const& key, V const& value) {
    Leaf* const leaf = new Leaf(key, value);
    IncSize();
    SetItem(leaf);
    return leaf;
  }

  // A new inner node at bit that puts a new leaf for key (m_Key) beside
  // old, on the side of the key's bit. Both nodes are allocated before
  // anything changes.
  Node* Branch(int bit, Node* old, K const& key, V const& value) {
    Leaf* const leaf = new Leaf(key, value);
    InternalNode* inner;
    try {
      inner = m_Key.Bit(bit) ? new InternalNode(bit, leaf, old) : new InternalNode(bit, old, leaf);
    } catch (...) {
      delete leaf;
      throw;
    }
    IncSize();
    SetItem(leaf);
    return inner;
  }

  int m_Size;
  mutable cls_PTrieKey<K, N> m_Key;
  Node* m_Root;
  Leaf* m_Item;
  // The last key found and its value: the arrays look up one block many
  // times in a row. A leaf keeps its value's place until it is removed, so
  // only removals forget it.
  mutable K m_FoundKey;
  mutable V const* m_Found;
};

extern template class PLINTOR_API cls_PTrieNode<int, cls_Uid, 1>;
extern template class PLINTOR_API cls_PTrieInternalNode<int, cls_Uid, 1>;
extern template class PLINTOR_API cls_PTrieLeafNode<int, cls_Uid, 1>;
extern template class PLINTOR_API cls_PTrieIter<int, cls_Uid, 1>;
extern template class PLINTOR_API cls_PTrie<int, cls_Uid, 1>;

#endif
