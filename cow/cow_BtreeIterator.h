#ifndef COW_COW_BTREEITERATOR_H
#define COW_COW_BTREEITERATOR_H

#include "cow/cow_Btree.h"
#include "cow/cow_String.h"
#include "cow/cow_abort.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// One cell of an iterator's path stack: the link (the tree's root link or a
// node's child link) that refers to the node at this position, and the cell
// below.
template <class K, class V>
class cow_BtreeNodeLink : public mem_AllocationOperators {
 public:
  using Link = typename cow_BtreeNode<K, V>::Link;

  cow_BtreeNodeLink(Link const* node, cow_BtreeNodeLink* next) noexcept : m_Node(node), m_Next(next) {}
  ~cow_BtreeNodeLink() {}

  Link const* Node() const noexcept { return m_Node; }
  cow_BtreeNodeLink* Next() const noexcept { return m_Next; }

 private:
  Link const* m_Node;
  cow_BtreeNodeLink* m_Next;
};

// Walks a tree in key order, forwards from First or backwards from Last,
// keeping the path from the root to the current node on a stack of cells.
// The iterator takes no share of the tree and copies nothing: the tree must
// outlive it and stay unchanged while it is positioned. The usual loop:
//   for (it.First(); !it.IsDone(); it.Next()) use(it.CurrentKey(), it.CurrentValue());
// Next and Previous on a done iterator do nothing; CurrentKey and
// CurrentValue on a done iterator end the process, like a list index out of
// range.
template <class K, class V>
class cow_BtreeIterator {
 public:
  // Done until First or Last is called.
  explicit cow_BtreeIterator(cow_Btree<K, V> const& tree) noexcept;
  ~cow_BtreeIterator();
  cow_BtreeIterator(cow_BtreeIterator const&) = delete;
  cow_BtreeIterator& operator=(cow_BtreeIterator const&) = delete;

  // Smallest key; the tree's root is read anew.
  void First();
  // Greatest key.
  void Last();
  // Next greater key; past the greatest the iterator is done.
  void Next();
  // Next smaller key; past the smallest the iterator is done.
  void Previous();

  bool IsDone() const noexcept { return m_Top == nullptr; }
  K const& CurrentKey() const noexcept { return Current().m_Key; }
  V const& CurrentValue() const noexcept { return Current().m_Value; }

 private:
  using Node = cow_BtreeNode<K, V>;
  using Link = typename Node::Link;
  using Cell = cow_BtreeNodeLink<K, V>;

  void Push(Link const* link);
  void Pop() noexcept {
    if (Cell* top = m_Top) {
      m_Top = top->Next();
      delete top;
    }
  }
  void ClearStack() noexcept {
    while (m_Top) Pop();
  }
  Node const& Current() const noexcept {
    if (!m_Top) cow_abort();
    return *m_Top->Node()->GetPtr();
  }
  // Pushes the child links from the top node along one side to its end.
  void Descend(Link* Node::*side) {
    while (Link const* child = m_Top->Node()->GetPtr()->*side) Push(child);
  }
  // Pops the top cell, and then every cell reached back from the given side.
  void Ascend(Link* Node::*side) noexcept {
    Link const* popped = m_Top->Node();
    Pop();
    while (m_Top && m_Top->Node()->GetPtr()->*side == popped) {
      popped = m_Top->Node();
      Pop();
    }
  }

  cow_Btree<K, V> const* m_Tree;
  Cell* m_Top;
};

template <class K, class V>
cow_BtreeIterator<K, V>::cow_BtreeIterator(cow_Btree<K, V> const& tree) noexcept : m_Tree(&tree), m_Top(nullptr) {}

template <class K, class V>
cow_BtreeIterator<K, V>::~cow_BtreeIterator() {
  ClearStack();
}

template <class K, class V>
void cow_BtreeIterator<K, V>::Push(Link const* link) {
  m_Top = new Cell(link, m_Top);
}

template <class K, class V>
void cow_BtreeIterator<K, V>::First() {
  ClearStack();
  if (!m_Tree->m_Root) return;
  Push(m_Tree->m_Root);
  Descend(&Node::m_Left);
}

template <class K, class V>
void cow_BtreeIterator<K, V>::Last() {
  ClearStack();
  if (!m_Tree->m_Root) return;
  Push(m_Tree->m_Root);
  Descend(&Node::m_Right);
}

template <class K, class V>
void cow_BtreeIterator<K, V>::Next() {
  if (!m_Top) return;
  if (Link const* right = m_Top->Node()->GetPtr()->m_Right) {
    Push(right);
    Descend(&Node::m_Left);
  } else {
    Ascend(&Node::m_Right);
  }
}

template <class K, class V>
void cow_BtreeIterator<K, V>::Previous() {
  if (!m_Top) return;
  if (Link const* left = m_Top->Node()->GetPtr()->m_Left) {
    Push(left);
    Descend(&Node::m_Right);
  } else {
    Ascend(&Node::m_Left);
  }
}

// Every exported tree exports its iterator and path cells. kind and api as
// for COW_BTREE_INSTANCE.
#define COW_BTREEITERATOR_INSTANCE(kind, api, K, ...)   \
  kind class api cow_BtreeNodeLink<K, __VA_ARGS__>; \
  kind class api cow_BtreeIterator<K, __VA_ARGS__>;

#define COW_BTREEITERATOR_EXTERN(K, ...) COW_BTREEITERATOR_INSTANCE(extern template, PLINTOR_API, K, __VA_ARGS__)
COW_BTREE_EXPORTED_PAIRS(COW_BTREEITERATOR_EXTERN)
#undef COW_BTREEITERATOR_EXTERN

#endif
