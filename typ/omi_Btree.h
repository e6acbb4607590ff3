#ifndef TYP_OMI_BTREE_H
#define TYP_OMI_BTREE_H

#include <cfloat>

#include "typ/mem_AllocationOperators.h"

// The core library's ordered map: a binary search tree whose nodes carry a
// key, a value and the height of their subtree, kept roughly balanced by
// single rotations. A plain single-owner value: copies are deep.

// Three-way order of tree keys: Compare(nodeKey, key) is 0 when they are
// equal, positive when the search goes right of the node and negative when
// it goes left. The in-order walk lists keys in ascending order under this
// default, which compares with < only (no subtraction, so the full range of
// integers orders correctly). Key types with another order specialise it.
template <class K>
struct omi_BtreeKeyOrder {
  static int Compare(K const& nodeKey, K const& key) { return int(nodeKey < key) - int(key < nodeKey); }
};

// String keys have an order of their own, defined beside cow_String (in
// cow/cow_StringBtree.h, which also declares the exported string-key trees).
// Declaring it here puts it before every use: a tree over cow_String keys
// whose unit lacks the definition fails to compile instead of ordering by <.
class cow_String;
template <>
struct omi_BtreeKeyOrder<cow_String>;

// The value lookups of absent keys yield: a default V (null for pointers),
// -1 for int, FLT_MAX for float.
template <class V>
struct omi_BtreeNullValue {
  static V Get() { return V(); }
};
template <>
struct omi_BtreeNullValue<int> {
  static int Get() { return -1; }
};
template <>
struct omi_BtreeNullValue<float> {
  static float Get() { return FLT_MAX; }
};

template <class K, class V>
class omi_Btree;
template <class K, class V>
class omi_BtreeIterator;

// A tree node; it owns both subtrees.
template <class K, class V>
class omi_BtreeNode : public mem_AllocationOperators {
 public:
  // No children, height 0.
  omi_BtreeNode(K const& key, V const& value);
  // Destroys the left subtree, then the right one.
  ~omi_BtreeNode();
  omi_BtreeNode& operator=(omi_BtreeNode const&) = delete;

  // The node at or below this one that holds the key, or null.
  omi_BtreeNode* Find(K const& key) const;
  // Adds the pair below this node, balancing each node on the way back up
  // except this one; false (nothing changed) when the key is present.
  bool Insert(K const& key, V const& value);
  // Removes the key at or below this node; parent is this node's parent.
  // False (nothing changed) when the key is absent.
  bool Remove(K const& key, omi_BtreeNode& parent);
  // One single rotation when the children's heights differ by 2 or more;
  // returns the new subtree root, or null when nothing changed.
  omi_BtreeNode* Balance();
  void UpdateHeight();

  K const& Key() const { return m_Key; }
  V& Value() { return m_Value; }
  V const& Value() const { return m_Value; }
  // 0 for a node without children.
  int Height() const { return m_Height; }
  omi_BtreeNode* Left() const { return m_Left; }
  omi_BtreeNode* Right() const { return m_Right; }

 private:
  friend class omi_Btree<K, V>;
  friend class omi_BtreeIterator<K, V>;

  // Deep copy: this node, then its left subtree, then its right one.
  omi_BtreeNode(omi_BtreeNode const& other);
  // Puts replacement in child's place among this node's children, destroys
  // the child and recomputes this node's height.
  void RemoveNode(omi_BtreeNode* child, omi_BtreeNode* replacement);

  V m_Value;
  K m_Key;
  omi_BtreeNode* m_Left;
  omi_BtreeNode* m_Right;
  int m_Height;
};

template <class K, class V>
class omi_Btree : public mem_AllocationOperators {
 public:
  typedef omi_BtreeNode<K, V> Node;

  omi_Btree();
  omi_Btree(omi_Btree const& other);
  omi_Btree& operator=(omi_Btree const& other);
  ~omi_Btree();

  // Adds the pair unless the key is present; true when added.
  bool Insert(K const& key, V const& value);
  // True when the key was there and is gone.
  bool Remove(K const& key);

  static V GetNullValue();
  // The value lookups of absent keys yield from now on (GetNullValue until
  // set); copies and assignments carry it.
  void SetNullValue(V const& value) { m_NullValue = value; }

  bool IsMember(K const& key) const { return m_Root && m_Root->Find(key); }
  // The value under the key, or this tree's own null value when the key is
  // absent. The reference is used at once: a change of the tree may move it.
  V& Get(K const& key) const {
    Node* n = m_Root ? m_Root->Find(key) : nullptr;
    return n ? n->Value() : const_cast<V&>(m_NullValue);
  }
  V const& ConstGet(K const& key) const { return Get(key); }
  int Count() const { return m_Count; }
  // A copy on the heap.
  omi_Btree* Clone() const { return new omi_Btree(*this); }
  // The root node, null for an empty tree.
  Node* Root() const { return m_Root; }

 private:
  Node* m_Root;
  int m_Count;
  V m_NullValue;
};

template <class K, class V>
omi_BtreeNode<K, V>::omi_BtreeNode(K const& key, V const& value)
    : m_Value(value), m_Key(key), m_Left(nullptr), m_Right(nullptr), m_Height(0) {}

template <class K, class V>
omi_BtreeNode<K, V>::omi_BtreeNode(omi_BtreeNode const& other)
    : m_Value(other.m_Value), m_Key(other.m_Key), m_Left(nullptr), m_Right(nullptr), m_Height(other.m_Height) {
  try {
    if (other.m_Left) m_Left = new omi_BtreeNode(*other.m_Left);
    if (other.m_Right) m_Right = new omi_BtreeNode(*other.m_Right);
  } catch (...) {
    delete m_Left;
    throw;
  }
}

template <class K, class V>
omi_BtreeNode<K, V>::~omi_BtreeNode() {
  delete m_Left;
  delete m_Right;
}

template <class K, class V>
omi_BtreeNode<K, V>* omi_BtreeNode<K, V>::Find(K const& key) const {
  omi_BtreeNode const* n = this;
  while (n) {
    int c = omi_BtreeKeyOrder<K>::Compare(n->m_Key, key);
    if (c == 0) return const_cast<omi_BtreeNode*>(n);
    n = c > 0 ? n->m_Right : n->m_Left;
  }
  return nullptr;
}

template <class K, class V>
void omi_BtreeNode<K, V>::UpdateHeight() {
  int left = m_Left ? m_Left->m_Height + 1 : 0;
  int right = m_Right ? m_Right->m_Height + 1 : 0;
  m_Height = left > right ? left : right;
}

template <class K, class V>
omi_BtreeNode<K, V>* omi_BtreeNode<K, V>::Balance() {
  // An absent child counts as 0, the same as a leaf.
  int b = (m_Right ? m_Right->m_Height : 0) - (m_Left ? m_Left->m_Height : 0);
  if (b >= 2) {
    omi_BtreeNode* r = m_Right;
    m_Right = r->m_Left;
    r->m_Left = this;
    UpdateHeight();
    r->UpdateHeight();
    return r;
  }
  if (b <= -2) {
    omi_BtreeNode* l = m_Left;
    m_Left = l->m_Right;
    l->m_Right = this;
    UpdateHeight();
    l->UpdateHeight();
    return l;
  }
  return nullptr;
}

template <class K, class V>
bool omi_BtreeNode<K, V>::Insert(K const& key, V const& value) {
  int c = omi_BtreeKeyOrder<K>::Compare(m_Key, key);
  if (c == 0) return false;
  omi_BtreeNode*& slot = c > 0 ? m_Right : m_Left;
  if (!slot) {
    slot = new omi_BtreeNode(key, value);
    UpdateHeight();
    return true;
  }
  if (!slot->Insert(key, value)) return false;
  if (omi_BtreeNode* top = slot->Balance()) slot = top;
  UpdateHeight();
  return true;
}

template <class K, class V>
bool omi_BtreeNode<K, V>::Remove(K const& key, omi_BtreeNode& parent) {
  int c = omi_BtreeKeyOrder<K>::Compare(m_Key, key);
  if (c != 0) {
    omi_BtreeNode*& slot = c > 0 ? m_Right : m_Left;
    if (!slot || !slot->Remove(key, *this)) return false;
    // The slot may now hold a replacement node, or nothing.
    if (slot) {
      if (omi_BtreeNode* top = slot->Balance()) slot = top;
      UpdateHeight();
    }
    return true;
  }
  omi_BtreeNode* s;
  if (!m_Right) {
    s = m_Left;
  } else if (!m_Left) {
    s = m_Right;
  } else if (!m_Right->m_Left) {
    s = m_Right;
    s->m_Left = m_Left;
    s->UpdateHeight();
  } else {
    // The leftmost node of the right subtree takes this node's place.
    omi_BtreeNode* q = m_Right;
    s = q->m_Left;
    while (s->m_Left) {
      q = s;
      s = s->m_Left;
    }
    q->m_Left = s->m_Right;
    s->m_Right = m_Right;
    q->UpdateHeight();
    s->m_Left = m_Left;
    s->UpdateHeight();
  }
  m_Left = nullptr;
  m_Right = nullptr;
  parent.RemoveNode(this, s);  // destroys this node
  return true;
}

template <class K, class V>
void omi_BtreeNode<K, V>::RemoveNode(omi_BtreeNode* child, omi_BtreeNode* replacement) {
  if (m_Right == child) {
    m_Right = replacement;
  } else {
    m_Left = replacement;
  }
  delete child;
  UpdateHeight();
}

template <class K, class V>
V omi_Btree<K, V>::GetNullValue() {
  return omi_BtreeNullValue<V>::Get();
}

template <class K, class V>
omi_Btree<K, V>::omi_Btree() : m_Root(nullptr), m_Count(0), m_NullValue(GetNullValue()) {}

template <class K, class V>
omi_Btree<K, V>::omi_Btree(omi_Btree const& other)
    : m_Root(nullptr), m_Count(other.m_Count), m_NullValue(other.m_NullValue) {
  if (other.m_Root) m_Root = new Node(*other.m_Root);
}

template <class K, class V>
omi_Btree<K, V>& omi_Btree<K, V>::operator=(omi_Btree const& other) {
  if (this == &other) return *this;
  Node* copy = other.m_Root ? new Node(*other.m_Root) : nullptr;
  delete m_Root;
  m_Root = copy;
  m_Count = other.m_Count;
  m_NullValue = other.m_NullValue;
  return *this;
}

template <class K, class V>
omi_Btree<K, V>::~omi_Btree() {
  delete m_Root;
}

template <class K, class V>
bool omi_Btree<K, V>::Insert(K const& key, V const& value) {
  if (!m_Root) {
    m_Root = new Node(key, value);
    m_Count = 1;
    return true;
  }
  if (!m_Root->Insert(key, value)) return false;
  ++m_Count;
  if (Node* top = m_Root->Balance()) m_Root = top;
  return true;
}

template <class K, class V>
bool omi_Btree<K, V>::Remove(K const& key) {
  if (!m_Root) return false;
  // A head above the root lets the root be removed like any other node;
  // its key is never compared.
  Node head(key, m_NullValue);
  head.m_Left = m_Root;
  bool removed;
  try {
    removed = m_Root->Remove(key, head);
  } catch (...) {
    head.m_Left = nullptr;
    throw;
  }
  if (removed) {
    m_Root = head.m_Left;
    --m_Count;
    if (m_Root) {
      if (Node* top = m_Root->Balance()) m_Root = top;
    }
  }
  head.m_Left = nullptr;
  return removed;
}

// The iterator header declares the exported instances of both.
#include "typ/omi_BtreeIterator.h"

#endif
