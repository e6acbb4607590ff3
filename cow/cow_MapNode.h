#ifndef COW_COW_MAPNODE_H
#define COW_COW_MAPNODE_H

#include "cow/cow_COW.h"
#include "cow/cow_Direct.h"
#include "typ/mem_AllocationOperators.h"

// One entry of a cow_Map and the two subtrees below it. Nodes are shared
// between maps through copy-on-write handles; a node held by more than one
// handle is never written (the map unshares it first with the copy
// constructor, which shares both children).
template <class K, class V>
class cow_MapNode : public mem_AllocationOperators {
 public:
  using Handle = cow_COW<cow_MapNode, cow_Direct<cow_MapNode>>;

  // Both children start empty; their two empty handles share one count.
  cow_MapNode(K const& key, V const& value) : m_Key(key), m_Value(value), m_Child0(), m_Child1(m_Child0) {}
  // Copies key and value and shares both children.
  cow_MapNode(cow_MapNode const& o) : m_Key(o.m_Key), m_Value(o.m_Value), m_Child0(o.m_Child0), m_Child1(o.m_Child1) {}
  cow_MapNode& operator=(cow_MapNode const&) = delete;
  // Releases child 1, then child 0, then the value and the key. Subtrees
  // that only this node holds are freed in that same order (each subtree
  // child 1 first, then child 0, then its top), but without recursion, so a
  // tree as deep as its entry count does not exhaust the stack.
  ~cow_MapNode();

  K m_Key;
  V m_Value;
  Handle m_Child0;
  Handle m_Child1;

 private:
  static bool Owns(Handle const& h) noexcept { return h.HasValue() && h.Exclusive(); }
  Handle* NextOwnedChild(Handle const& empty) noexcept;
  static void Dismantle(Handle& slot, Handle const& empty) noexcept;
};

template <class K, class V>
cow_MapNode<K, V>::~cow_MapNode() {
  if (!Owns(m_Child1) && !Owns(m_Child0)) return;
  try {
    Handle const empty;
    Dismantle(m_Child1, empty);
    Dismantle(m_Child0, empty);
  } catch (...) {
    // No count word for a spare empty handle: the members release the
    // children the plain recursive way.
  }
}

// Drops the shares of children other maps hold too, and moves a remaining
// child 0 into the place of child 1; gives child 1's handle if it then holds
// a node only this node owns, else null.
template <class K, class V>
typename cow_MapNode<K, V>::Handle* cow_MapNode<K, V>::NextOwnedChild(Handle const& empty) noexcept {
  if (m_Child1.HasValue() && !m_Child1.Exclusive()) m_Child1 = empty;
  if (m_Child1.HasValue()) return &m_Child1;
  if (m_Child0.HasValue() && !m_Child0.Exclusive()) m_Child0 = empty;
  if (!m_Child0.HasValue()) return nullptr;
  m_Child1 = m_Child0;
  m_Child0 = empty;
  return &m_Child1;
}

// Frees the subtree in slot, which then holds no node, in post-order. The
// way back up is kept in the nodes on the current path: while a node's child
// is being taken apart, that node's child 1 handle holds the node's parent.
// Only handle copies and assignments are used, so nothing is allocated.
// GCC cannot see that the handles dropped here never hold a last share of a
// node still in use (cur and up both hold the parent when up moves on), and
// warns of a use after free in the inlined release.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
template <class K, class V>
void cow_MapNode<K, V>::Dismantle(Handle& slot, Handle const& empty) noexcept {
  if (!slot.HasValue()) return;
  if (!slot.Exclusive()) {
    slot = empty;
    return;
  }
  Handle cur(slot), up(empty);
  slot = empty;
  for (;;) {
    cow_MapNode& n = *cur.GetPtr();
    if (Handle* child = n.NextOwnedChild(empty)) {
      Handle down(*child);
      *child = up;
      up = cur;
      cur = down;
      continue;
    }
    // n is childless now and cur held it alone: stepping back frees it.
    cur = up;
    if (!cur.HasValue()) return;
    cow_MapNode& parent = *cur.GetPtr();
    up = parent.m_Child1;
    parent.m_Child1 = empty;
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif
