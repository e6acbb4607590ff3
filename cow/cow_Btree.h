#ifndef COW_COW_BTREE_H
#define COW_COW_BTREE_H

#include <cstdint>

#include "cow/cow_BtreeKeyOrder.h"
#include "cow/cow_COW.h"
#include "cow/cow_CountedHld.h"
#include "cow/cow_Direct.h"
#include "cow/cow_FixedArray.h"
#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

template <class K, class V>
class cow_Btree;
template <class K, class V>
class cow_BtreeIterator;

// One node of a cow_Btree: a key, its value, two child links and the stored
// depth (0 for a leaf, else one more than the deeper child's stored depth).
//
// A link is a heap copy-on-write holder owned by exactly one field (a node's
// child field or a tree's root); the node it refers to may be shared by the
// links of several trees. Writes reach a node only through the link's Get,
// which first replaces a shared node by a private copy; a node copy shares
// both subtrees through new links of its own.
template <class K, class V>
class cow_BtreeNode : public mem_AllocationOperators {
 public:
  using Link = cow_COW<cow_BtreeNode, cow_Direct<cow_BtreeNode>>;

  // Copies value and key; no children, depth 0.
  cow_BtreeNode(K const& key, V const& value);
  // Copies value, key and depth and shares the children.
  cow_BtreeNode(cow_BtreeNode const& o);
  ~cow_BtreeNode();
  cow_BtreeNode& operator=(cow_BtreeNode const&) = delete;

  // The key's node in the subtree below this one, or null. ConstFind copies
  // nothing; Find unshares every node on its search path, also when the key
  // is absent.
  cow_BtreeNode const* ConstFind(K const& key) const;
  cow_BtreeNode* Find(K const& key);
  // Inserts into this subtree unless the key is present. Every node from this
  // one down to the new leaf's parent is unshared, has its depth recomputed
  // and below this one is offered to Balance. False (and nothing but sharing
  // changed) for a present key or a value that is no key.
  bool InsertUnlessMember(K const& key, V const& value);
  // Removes the key from this subtree; parent is the node whose link refers
  // to this one. When the key is this node's own, this node is destroyed.
  bool Remove(K const& key, cow_BtreeNode& parent);
  // One single rotation when the children's stored depths differ by two or
  // more (an absent child counts as 0, like a leaf). self is the link that
  // refers to this node; the result is the link of the subtree's new root,
  // which the caller stores in place of self, or null when nothing rotated.
  Link* Balance(Link* self);

  int32_t MaxDepth() const noexcept { return m_Depth; }
  K const& ConstGetKey() const noexcept { return m_Key; }
  V const& ConstGetValue() const noexcept { return m_Value; }

 private:
  friend class cow_Btree<K, V>;
  friend class cow_BtreeIterator<K, V>;
  friend struct cow_BtreeProbe;
  using Order = cow_BtreeKeyOrder<K>;

  static int32_t DepthBelow(Link const* child) noexcept {
    return child ? child->GetPtr()->m_Depth + 1 : 0;
  }
  static int32_t ChildDepth(Link const* child) noexcept { return child ? child->GetPtr()->m_Depth : 0; }
  void SetMaxDepth() noexcept {
    int32_t const l = DepthBelow(m_Left), r = DepthBelow(m_Right);
    m_Depth = l > r ? l : r;
  }
  // Puts replacement (may be null) in place of the child link that refers to
  // removed, releasing that link, and recomputes this node's depth.
  void RemoveNode(cow_BtreeNode* removed, Link* replacement) noexcept;
  // A new link to a new leaf.
  static Link* NewLink(K const& key, V const& value) {
    cow_BtreeNode* node = new cow_BtreeNode(key, value);
    try {
      return new Link(node);
    } catch (...) {
      delete node;
      throw;
    }
  }
  // Number of nodes reachable from link.
  static int32_t CountNodes(Link const* link) noexcept {
    int32_t n = 0;
    for (; link; link = link->GetPtr()->m_Right) n += 1 + CountNodes(link->GetPtr()->m_Left);
    return n;
  }

  V m_Value;
  K m_Key;
  Link* m_Left;
  Link* m_Right;
  int32_t m_Depth;
};

// Copy-on-write ordered map from unique keys to values: a height-balanced
// binary search tree whose nodes are shared between tree values. A copy
// costs one link and one count; a write first copies the shared nodes on its
// search path and leaves all others shared. Stored values are never
// overwritten: to change a value, remove the key and insert it again.
//
// Key order: cow_BtreeKeyOrder<K>. A value that is no key (a NaN float) is
// never stored, found or removed. cow_String keys follow the natural-order
// flag as it stands at each comparison (a search reads it once): changing the flag while such a tree
// holds keys leaves the tree in the old order. Counts are plain integers: a tree and every
// tree that shares nodes with it belong to one thread at a time.
//
// After an allocation failure (or a throwing copy of a key or value) the
// tree holds either its former keys or those plus or minus the one being
// inserted or removed; its count matches what it holds.
template <class K, class V>
class cow_Btree : public mem_AllocationOperators {
 public:
  using Node = cow_BtreeNode<K, V>;
  using Link = typename Node::Link;

  cow_Btree();
  // Shares o's root through a link of its own.
  cow_Btree(cow_Btree const& o);
  ~cow_Btree();
  // Shares o's root (an empty o empties this tree); self-assignment and a
  // source held inside this tree's own values are safe.
  cow_Btree const& operator=(cow_Btree const& o);

  // True when the key was added; false, with nothing changed, when it was
  // present.
  bool InsertUnlessMember(K const& key, V const& value);
  // True when the key was removed; false when it was absent.
  bool Remove(K const& key);
  bool IsMember(K const& key) const { return ConstFind(key) != nullptr; }
  // The key's value, or the default value when the key is absent.
  V const& ConstGet(K const& key) const {
    Node const* n = ConstFind(key);
    return n ? n->m_Value : m_Default;
  }
  // A new heap copy, owned by the caller.
  cow_Btree* Copy() const { return new cow_Btree(*this); }
  // The key's node, or null; copies nothing. The pointer is used before the
  // tree next changes.
  Node const* ConstFind(K const& key) const;

 private:
  friend class cow_BtreeIterator<K, V>;
  friend struct cow_BtreeProbe;
  using Order = cow_BtreeKeyOrder<K>;

  // As ConstFind, but unshares the nodes on the search path.
  Node* Find(K const& key);

  Link* m_Root;
  int32_t m_Count;
  V m_Default;
};

// ---- node ----------------------------------------------------------------

template <class K, class V>
cow_BtreeNode<K, V>::cow_BtreeNode(K const& key, V const& value)
    : m_Value(value), m_Key(key), m_Left(nullptr), m_Right(nullptr), m_Depth(0) {}

template <class K, class V>
cow_BtreeNode<K, V>::cow_BtreeNode(cow_BtreeNode const& o)
    : m_Value(o.m_Value), m_Key(o.m_Key), m_Left(nullptr), m_Right(nullptr), m_Depth(o.m_Depth) {
  if (o.m_Left) m_Left = new Link(*o.m_Left);
  if (o.m_Right) {
    try {
      m_Right = new Link(*o.m_Right);
    } catch (...) {
      delete m_Left;
      throw;
    }
  }
}

template <class K, class V>
cow_BtreeNode<K, V>::~cow_BtreeNode() {
  delete m_Left;
  delete m_Right;
}

template <class K, class V>
cow_BtreeNode<K, V> const* cow_BtreeNode<K, V>::ConstFind(K const& key) const {
  if (!Order::IsKey(key)) return nullptr;
  cow_BtreeNode const* n = this;
  auto const order = cow_BtreeLookupOrder<Order>();
  for (;;) {
    int const c = order.Compare(n->m_Key, key);
    if (c == 0) return n;
    Link const* next = c > 0 ? n->m_Right : n->m_Left;
    if (!next) return nullptr;
    n = next->GetPtr();
  }
}

template <class K, class V>
cow_BtreeNode<K, V>* cow_BtreeNode<K, V>::Find(K const& key) {
  if (!Order::IsKey(key)) return nullptr;
  cow_BtreeNode* n = this;
  auto const order = cow_BtreeLookupOrder<Order>();
  for (;;) {
    int const c = order.Compare(n->m_Key, key);
    if (c == 0) return n;
    Link* next = c > 0 ? n->m_Right : n->m_Left;
    if (!next) return nullptr;
    n = &next->Get();
  }
}

template <class K, class V>
bool cow_BtreeNode<K, V>::InsertUnlessMember(K const& key, V const& value) {
  if (!Order::IsKey(key)) return false;
  int const c = Order::Compare(m_Key, key);
  if (c == 0) return false;
  Link*& slot = c > 0 ? m_Right : m_Left;
  if (!slot) {
    slot = NewLink(key, value);
    SetMaxDepth();
    return true;
  }
  bool ok;
  try {
    cow_BtreeNode& child = slot->Get();
    ok = child.InsertUnlessMember(key, value);
    if (ok) {
      if (Link* r = child.Balance(slot)) slot = r;
    }
  } catch (...) {
    // A leaf may be linked below already: keep this depth true.
    SetMaxDepth();
    throw;
  }
  if (ok) SetMaxDepth();
  return ok;
}

template <class K, class V>
bool cow_BtreeNode<K, V>::Remove(K const& key, cow_BtreeNode& parent) {
  if (!Order::IsKey(key)) return false;
  int const c = Order::Compare(m_Key, key);
  if (c != 0) {
    Link*& slot = c > 0 ? m_Right : m_Left;
    if (!slot) return false;
    bool ok;
    try {
      ok = slot->Get().Remove(key, *this);
      // The removal may have replaced or cleared the slot.
      if (ok && slot) {
        if (Link* r = slot->Get().Balance(slot)) slot = r;
      }
    } catch (...) {
      SetMaxDepth();
      throw;
    }
    if (ok) SetMaxDepth();
    return ok;
  }

  // This node goes. Everything that can throw (unsharing) happens before the
  // first link moves.
  Link* replacement;
  if (!m_Right) {
    replacement = m_Left;
  } else if (!m_Left) {
    replacement = m_Right;
  } else {
    cow_BtreeNode& r = m_Right->Get();
    if (!r.m_Left) {
      // The right child rises.
      r.m_Left = m_Left;
      r.SetMaxDepth();
      replacement = m_Right;
    } else {
      // The in-order successor m, leftmost below r, rises; q is its parent.
      cow_BtreeNode* q = &r;
      cow_BtreeNode* m = &r.m_Left->Get();
      while (m->m_Left) {
        q = m;
        m = &m->m_Left->Get();
      }
      replacement = q->m_Left;
      q->m_Left = m->m_Right;
      m->m_Right = m_Right;
      q->SetMaxDepth();
      m->m_Left = m_Left;
      m->SetMaxDepth();
    }
  }
  m_Left = m_Right = nullptr;
  parent.RemoveNode(this, replacement);  // destroys this node
  return true;
}

template <class K, class V>
typename cow_BtreeNode<K, V>::Link* cow_BtreeNode<K, V>::Balance(Link* self) {
  int32_t const d = ChildDepth(m_Right) - ChildDepth(m_Left);
  if (d >= 2) {
    cow_BtreeNode& r = m_Right->Get();
    Link* const rising = m_Right;
    m_Right = r.m_Left;
    r.m_Left = self;
    SetMaxDepth();
    r.SetMaxDepth();
    return rising;
  }
  if (d <= -2) {
    cow_BtreeNode& l = m_Left->Get();
    Link* const rising = m_Left;
    m_Left = l.m_Right;
    l.m_Right = self;
    SetMaxDepth();
    l.SetMaxDepth();
    return rising;
  }
  return nullptr;
}

template <class K, class V>
void cow_BtreeNode<K, V>::RemoveNode(cow_BtreeNode* removed, Link* replacement) noexcept {
  if (m_Right && m_Right->GetPtr() == removed) {
    delete m_Right;
    m_Right = replacement;
  } else {
    delete m_Left;
    m_Left = replacement;
  }
  SetMaxDepth();
}

// ---- tree ----------------------------------------------------------------

template <class K, class V>
cow_Btree<K, V>::cow_Btree() : m_Root(nullptr), m_Count(0), m_Default() {}

template <class K, class V>
cow_Btree<K, V>::cow_Btree(cow_Btree const& o) : m_Root(nullptr), m_Count(o.m_Count), m_Default(o.m_Default) {
  if (o.m_Root) m_Root = new Link(*o.m_Root);
}

template <class K, class V>
cow_Btree<K, V>::~cow_Btree() {
  delete m_Root;
}

template <class K, class V>
cow_Btree<K, V> const& cow_Btree<K, V>::operator=(cow_Btree const& o) {
  if (this == &o) return *this;
  // Everything is read from o before this tree's old nodes are released: o
  // may live inside one of them.
  int32_t const count = o.m_Count;
  Link* fresh = nullptr;
  if (o.m_Root && !m_Root) fresh = new Link(*o.m_Root);
  try {
    m_Default = o.m_Default;
  } catch (...) {
    delete fresh;
    throw;
  }
  if (fresh) {
    m_Root = fresh;
  } else if (o.m_Root) {
    *m_Root = *o.m_Root;
  } else {
    delete m_Root;
    m_Root = nullptr;
  }
  m_Count = count;
  return *this;
}

template <class K, class V>
bool cow_Btree<K, V>::InsertUnlessMember(K const& key, V const& value) {
  if (!Order::IsKey(key)) return false;
  if (!m_Root) {
    m_Root = Node::NewLink(key, value);
    m_Count = 1;
    return true;
  }
  try {
    Node& n = m_Root->Get();
    if (!n.InsertUnlessMember(key, value)) return false;
    ++m_Count;
    if (Link* r = n.Balance(m_Root)) m_Root = r;
  } catch (...) {
    // The new leaf may be linked already.
    m_Count = Node::CountNodes(m_Root);
    throw;
  }
  return true;
}

template <class K, class V>
bool cow_Btree<K, V>::Remove(K const& key) {
  if (!m_Root || !Order::IsKey(key)) return false;
  // A stand-in parent for the root; its key is never compared. It holds the
  // tree's root link only while the removal runs.
  Node top(K(), m_Default);
  top.m_Left = m_Root;
  bool ok;
  try {
    ok = m_Root->Get().Remove(key, top);
  } catch (...) {
    m_Root = top.m_Left;
    top.m_Left = nullptr;
    m_Count = Node::CountNodes(m_Root);
    throw;
  }
  m_Root = top.m_Left;
  top.m_Left = nullptr;
  if (!ok) return false;
  --m_Count;
  if (m_Root) {
    if (Link* r = m_Root->Get().Balance(m_Root)) m_Root = r;
  }
  return true;
}

template <class K, class V>
cow_BtreeNode<K, V> const* cow_Btree<K, V>::ConstFind(K const& key) const {
  return m_Root ? m_Root->GetPtr()->ConstFind(key) : nullptr;
}

template <class K, class V>
cow_BtreeNode<K, V>* cow_Btree<K, V>::Find(K const& key) {
  return m_Root ? m_Root->Get().Find(key) : nullptr;
}

// ---- exported instances --------------------------------------------------

// kind and api are "extern template" and PLINTOR_API here, "template" and
// nothing where cow/impl/cow_Btree.cpp defines the instances.
// The value type comes last and may hold commas.
#define COW_BTREE_INSTANCE(kind, api, K, ...)                                                     \
  kind class api cow_BtreeNode<K, __VA_ARGS__>;                                                   \
  kind class api cow_CountedHld<cow_BtreeNode<K, __VA_ARGS__>>;                                   \
  kind class api cow_COW<cow_BtreeNode<K, __VA_ARGS__>, cow_Direct<cow_BtreeNode<K, __VA_ARGS__>>>; \
  kind struct api cow_Direct<cow_BtreeNode<K, __VA_ARGS__>>;                                      \
  kind class api cow_Btree<K, __VA_ARGS__>;

// The exported key/value pairs, each given to X(K, V...). The default value of
// each (what ConstGet gives for an absent key) is V's value-initialised
// value: 0, an empty string, list or tree, or the ten-element fixed array.
#define COW_BTREE_EXPORTED_PAIRS(X)            \
  X(int, int)                                  \
  X(int, double)                               \
  X(int, cow_List<int>)                        \
  X(float, int)                                \
  X(atr_String, cow_List<atr_String>)          \
  X(cow_String, int)                           \
  X(cow_String, unsigned int)                  \
  X(cow_String, float)                         \
  X(cow_String, cow_String)                    \
  X(cow_String, cow_Btree<int, int>)          \
  X(cow_String, cow_FixedArray<int>)           \
  X(cow_String, cow_List<int>)                 \
  X(cow_String, cow_List<cow_String>)

#define COW_BTREE_EXTERN(K, ...) COW_BTREE_INSTANCE(extern template, PLINTOR_API, K, __VA_ARGS__)
COW_BTREE_EXPORTED_PAIRS(COW_BTREE_EXTERN)
#undef COW_BTREE_EXTERN

// Lists of trees: an element is the tree's own value (root link, count,
// default), so copying one shares the nodes. Trees have no equality, and
// such a list none of the searching members.
COW_LIST_INSTANCE(extern template, PLINTOR_API, cow_Btree<int, int>)

#endif
