#ifndef COW_COW_BTREEITERATOR_H
#define COW_COW_BTREEITERATOR_H

#include "cow/cow_Btree.h"
#include "cow/cow_String.h"
#include "cow/cow_abort.h"
#include "typ/omi_BtreePath.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// One cell of the stack the iterator once kept; the iterator no longer uses
// it, but every exported tree still exports it. A link (the tree's root link
// or a node's child link) and the cell below.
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
// keeping the path from the root to the current node.
// The iterator takes no share of the tree and copies nothing: the tree must
// outlive it and stay unchanged while it is positioned. The usual loop:
//   for (it.First(); !it.IsDone(); it.Next()) use(it.CurrentKey(), it.CurrentValue());
// Next and Previous on a done iterator do nothing; CurrentKey and
// CurrentValue on a done iterator end the process, like a list index out of
// range. A copy walks on from the same position by itself. A step that needs
// more path than the iterator holds may throw std::bad_alloc; the iterator
// then stays where it was.
template <class K, class V>
class cow_BtreeIterator {
 public:
  // Done until First or Last is called.
  explicit cow_BtreeIterator(cow_Btree<K, V> const& tree) noexcept : m_Tree(&tree) {}
  ~cow_BtreeIterator() {}
  cow_BtreeIterator(cow_BtreeIterator const& o) : m_Path(o.m_Path), m_Tree(o.m_Tree) {}
  cow_BtreeIterator& operator=(cow_BtreeIterator const& o) {
    m_Path = o.m_Path;
    m_Tree = o.m_Tree;
    return *this;
  }

  // Smallest key; the tree's root is read anew.
  void First() { Start(&Node::m_Left); }
  // Greatest key.
  void Last() { Start(&Node::m_Right); }
  // Next greater key; past the greatest the iterator is done.
  void Next() { Step(&Node::m_Right, &Node::m_Left); }
  // Next smaller key; past the smallest the iterator is done.
  void Previous() { Step(&Node::m_Left, &Node::m_Right); }

  bool IsDone() const noexcept { return m_Path.IsEmpty(); }
  K const& CurrentKey() const noexcept { return Current().m_Key; }
  V const& CurrentValue() const noexcept { return Current().m_Value; }

 private:
  using Node = cow_BtreeNode<K, V>;
  using Link = typename Node::Link;
  using Side = Link* Node::*;

  // The path holds the nodes the links refer to, which saves a load per
  // step; a node is on one place of one tree only, so nodes identify the
  // path as well as links do.
  void Push(Link const* link) { m_Path.Push(link->GetPtr()); }
  void Pop() noexcept {
    if (!m_Path.IsEmpty()) m_Path.Pop();
  }
  void ClearStack() noexcept { m_Path.Clear(); }
  Node const& Current() const noexcept {
    if (m_Path.IsEmpty()) cow_abort();
    return *m_Path.Top();
  }
  // The path to the end of the root's given side. Room for the longest path
  // the root's stored depth allows is taken before the old path goes, so a
  // failure leaves the old position.
  void Start(Side side) {
    Link const* root = m_Tree->m_Root;
    if (root) m_Path.Reserve(static_cast<size_t>(root->GetPtr()->m_Depth) + 1);
    ClearStack();
    if (root) DescendFrom(root, side);
  }
  // One step towards the ahead side: to the far end (the back side) of the
  // subtree ahead, or up past every node reached back from the ahead side.
  void Step(Side ahead, Side back) {
    if (m_Path.IsEmpty()) return;
    Link const* next = m_Path.Top()->*ahead;
    if (!next) {
      Ascend(ahead);
      return;
    }
    DescendFrom(next, back);
  }
  // Pushes link's node, then the nodes along side below it to the end; on
  // failure the path is cut back to what it was.
  void DescendFrom(Link const* link, Side side) {
    size_t const before = m_Path.Size();
    try {
      Push(link);
      Descend(side);
    } catch (...) {
      m_Path.Truncate(before);
      throw;
    }
  }
  // Pushes the nodes below the top node along one side to its end.
  void Descend(Link* Node::*side) {
    Node const* node = m_Path.Top();
    while (Link const* child = node->*side) {
      node = child->GetPtr();
      m_Path.Push(node);
    }
  }
  // Pops the top node, and then every node reached back from the given side.
  void Ascend(Link* Node::*side) noexcept {
    Node const* popped = m_Path.Top();
    m_Path.Pop();
    while (!m_Path.IsEmpty()) {
      Link const* back = m_Path.Top()->*side;
      if (!back || back->GetPtr() != popped) return;
      popped = m_Path.Top();
      m_Path.Pop();
    }
  }

  omi_BtreePath<Node const*> m_Path;
  cow_Btree<K, V> const* m_Tree;
};

// Every exported tree exports its iterator and path cells. kind and api as
// for COW_BTREE_INSTANCE.
#define COW_BTREEITERATOR_INSTANCE(kind, api, K, ...)   \
  kind class api cow_BtreeNodeLink<K, __VA_ARGS__>; \
  kind class api cow_BtreeIterator<K, __VA_ARGS__>;

#define COW_BTREEITERATOR_EXTERN(K, ...) COW_BTREEITERATOR_INSTANCE(extern template, PLINTOR_API, K, __VA_ARGS__)
COW_BTREE_EXPORTED_PAIRS(COW_BTREEITERATOR_EXTERN)
#undef COW_BTREEITERATOR_EXTERN

#endif
