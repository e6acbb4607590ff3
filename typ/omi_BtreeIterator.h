#ifndef TYP_OMI_BTREEITERATOR_H
#define TYP_OMI_BTREEITERATOR_H

#include "typ/omi_Btree.h"
#include "typ/plintor_api.h"

// A cell of the iterator's stack: a node and the link below it. It owns
// neither.
template <class K, class V>
class omi_BtreeNodeLink : public mem_AllocationOperators {
 public:
  omi_BtreeNodeLink(omi_BtreeNode<K, V>* node, omi_BtreeNodeLink* next) : m_Node(node), m_Next(next) {}
  ~omi_BtreeNodeLink() {}

  omi_BtreeNode<K, V>* Node() const { return m_Node; }
  omi_BtreeNodeLink* Next() const { return m_Next; }

 private:
  omi_BtreeNode<K, V>* m_Node;
  omi_BtreeNodeLink* m_Next;
};

// In-order walk of a tree it borrows: valid while the tree is neither changed
// nor destroyed. The stack holds the path from the root to the current node,
// the current node on top; an empty stack means done, which is where the
// iterator starts.
template <class K, class V>
class omi_BtreeIterator {
 public:
  explicit omi_BtreeIterator(omi_Btree<K, V> const& tree) : m_Tree(&tree), m_Top(nullptr) {}
  omi_BtreeIterator(omi_BtreeIterator const&) = delete;
  omi_BtreeIterator& operator=(omi_BtreeIterator const&) = delete;
  ~omi_BtreeIterator() { Clear(); }

  void First();
  void Last();
  // The iterator must not be done.
  void Next();
  void Prev();

  bool IsDone() const { return m_Top == nullptr; }
  K const& CurrentKey() const { return m_Top->Node()->Key(); }
  V& CurrentValue() const { return m_Top->Node()->Value(); }

 private:
  typedef omi_BtreeNode<K, V> Node;
  typedef omi_BtreeNodeLink<K, V> Link;

  void Push(Node* node);
  void Pop();
  void Clear();

  omi_Btree<K, V> const* m_Tree;
  Link* m_Top;
};

template <class K, class V>
void omi_BtreeIterator<K, V>::Push(Node* node) {
  m_Top = new Link(node, m_Top);
}

template <class K, class V>
void omi_BtreeIterator<K, V>::Pop() {
  Link* top = m_Top;
  m_Top = top->Next();
  delete top;
}

template <class K, class V>
void omi_BtreeIterator<K, V>::Clear() {
  while (m_Top) Pop();
}

template <class K, class V>
void omi_BtreeIterator<K, V>::First() {
  Clear();
  if (!m_Tree->Root()) return;
  Push(m_Tree->Root());
  while (Node* left = m_Top->Node()->Left()) Push(left);
}

template <class K, class V>
void omi_BtreeIterator<K, V>::Last() {
  Clear();
  if (!m_Tree->Root()) return;
  Push(m_Tree->Root());
  while (Node* right = m_Top->Node()->Right()) Push(right);
}

template <class K, class V>
void omi_BtreeIterator<K, V>::Next() {
  if (Node* right = m_Top->Node()->Right()) {
    Push(right);
    while (Node* left = m_Top->Node()->Left()) Push(left);
    return;
  }
  Node* popped = m_Top->Node();
  Pop();
  while (m_Top && m_Top->Node()->Right() == popped) {
    popped = m_Top->Node();
    Pop();
  }
}

template <class K, class V>
void omi_BtreeIterator<K, V>::Prev() {
  if (Node* left = m_Top->Node()->Left()) {
    Push(left);
    while (Node* right = m_Top->Node()->Right()) Push(right);
    return;
  }
  Node* popped = m_Top->Node();
  Pop();
  while (m_Top && m_Top->Node()->Left() == popped) {
    popped = m_Top->Node();
    Pop();
  }
}

// A tree instance with its node, link cell and iterator. kind and api are
// "extern template" and PLINTOR_API in a header, "template" and nothing in the
// impl/ source that defines the instance.
#define OMI_BTREE_INSTANCE(kind, api, K, V) \
  kind class api omi_BtreeNode<K, V>;       \
  kind class api omi_Btree<K, V>;           \
  kind class api omi_BtreeNodeLink<K, V>;   \
  kind class api omi_BtreeIterator<K, V>;

OMI_BTREE_INSTANCE(extern template, PLINTOR_API, int, int)
OMI_BTREE_INSTANCE(extern template, PLINTOR_API, int, void*)

#endif
