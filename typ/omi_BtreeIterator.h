#ifndef TYP_OMI_BTREEITERATOR_H
#define TYP_OMI_BTREEITERATOR_H

#include "typ/omi_Btree.h"
#include "typ/omi_BtreePath.h"
#include "typ/plintor_api.h"

// A cell of the stack the iterator once kept; the iterator no longer uses
// it, but each tree instance still exports it. It owns neither.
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
// nor destroyed. The path holds the nodes from the root to the current one,
// the current node on top; an empty path means done, which is where the
// iterator starts. A copy walks on from the same position by itself.
//
// A step that needs more path than the iterator holds may throw
// std::bad_alloc; the iterator then stays where it was.
template <class K, class V>
class omi_BtreeIterator {
 public:
  explicit omi_BtreeIterator(omi_Btree<K, V> const& tree) : m_Tree(&tree) {}
  omi_BtreeIterator(omi_BtreeIterator const& o) : m_Path(o.m_Path), m_Tree(o.m_Tree) {}
  omi_BtreeIterator& operator=(omi_BtreeIterator const& o) {
    m_Path = o.m_Path;
    m_Tree = o.m_Tree;
    return *this;
  }
  ~omi_BtreeIterator() {}

  void First() { Start(&Node::m_Left); }
  void Last() { Start(&Node::m_Right); }
  // The iterator must not be done.
  void Next() { Step(&Node::m_Right, &Node::m_Left); }
  void Prev() { Step(&Node::m_Left, &Node::m_Right); }

  bool IsDone() const { return m_Path.IsEmpty(); }
  K const& CurrentKey() const { return m_Path.Top()->Key(); }
  V& CurrentValue() const { return m_Path.Top()->Value(); }

 private:
  typedef omi_BtreeNode<K, V> Node;
  typedef Node* Node::*Side;

  void Push(Node* node) { m_Path.Push(node); }
  void Pop() { m_Path.Pop(); }
  void Clear() { m_Path.Clear(); }

  // The path to the end of the root's given side. Room for the longest path
  // the root's height allows is taken before the old path goes, so a failure
  // leaves the old position.
  void Start(Side side) {
    Node* root = m_Tree->Root();
    if (root) m_Path.Reserve(size_t(root->Height()) + 1);
    Clear();
    if (root) DescendFrom(root, side);
  }
  // One step towards the ahead side: to the far end (the back side) of the
  // subtree ahead, or up past every node reached back from the ahead side.
  void Step(Side ahead, Side back) {
    Node* top = m_Path.Top();
    if (Node* next = top->*ahead) {
      DescendFrom(next, back);
      return;
    }
    Pop();
    while (!m_Path.IsEmpty() && m_Path.Top()->*ahead == top) {
      top = m_Path.Top();
      Pop();
    }
  }
  // Pushes node and the nodes along its side to the end; on failure the
  // path is cut back to what it was.
  void DescendFrom(Node* node, Side side) {
    size_t const before = m_Path.Size();
    try {
      for (; node; node = node->*side) Push(node);
    } catch (...) {
      m_Path.Truncate(before);
      throw;
    }
  }

  omi_BtreePath<Node*> m_Path;
  omi_Btree<K, V> const* m_Tree;
};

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
