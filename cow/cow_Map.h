#ifndef COW_COW_MAP_H
#define COW_COW_MAP_H

#include <cstdint>
#include <optional>

#include "cow/cow_FixedArray.h"
#include "cow/cow_KeyBit.h"
#include "cow/cow_List.h"
#include "cow/cow_MapNode.h"
#include "cow/cow_String.h"
#include "cow/cow_abort.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"
#include "vessik/omi_BlkBitVect.h"

template <class K, class V>
class cow_ConstMapIterator;

// Copy-on-write map from int, unsigned int or cow_String keys to values: a
// digital search tree with one entry per node, where the path to a node is
// chosen by the successive branch bits of its key (cow_KeyBit), one bit per
// level. There is no order and no rebalancing.
//
// Copies share the whole tree (one count increment); a write copies only the
// shared nodes on the path it walks. Keys compare with ==, so two string
// keys equal up to an embedded NUL are one key where their walks meet and
// two where they do not. Counts are plain integers: a map, its copies and
// iterators over any of them belong to one thread at a time.
template <class K, class V>
class cow_Map {
 public:
  using Node = cow_MapNode<K, V>;
  using Handle = typename Node::Handle;

  cow_Map() : m_Root(), m_Count(0) {}
  cow_Map(cow_Map const& o) noexcept : m_Root(o.m_Root), m_Count(o.m_Count) {}
  cow_Map& operator=(cow_Map const& o) noexcept {
    m_Root = o.m_Root;
    m_Count = o.m_Count;
    return *this;
  }
  ~cow_Map();

  // Adds the entry, or assigns value to the entry of an equal key (whose
  // stored key stays). Always true.
  bool Insert(K const& key, V const& value);
  // The value of a present key, for writing: every node on its path is
  // first made this map's own. An absent key ends the process.
  V& Get(K const& key);
  // The value of a present key; copies nothing. An absent key ends the
  // process.
  V const& ConstGet(K const& key) const;
  bool IsMember(K const& key) const;
  // The value of a present key, or null; one walk, and nothing is copied.
  V const* Lookup(K const& key) const noexcept {
    Node const* n = Find(key);
    return n ? &n->m_Value : nullptr;
  }
  // False when the key is absent; otherwise the entry goes: the entries
  // below it move up one place along child 1 (else child 0) links and the
  // last node on that chain is cut.
  bool Remove(K const& key);

  int Length() const noexcept { return m_Count; }
  bool IsEmpty() const noexcept { return !m_Root.HasValue(); }

 private:
  friend class cow_ConstMapIterator<K, V>;

  static Handle const& Branch(Node const& n, K const& key, int32_t depth) noexcept {
    return cow_KeyBit(key, depth) ? n.m_Child1 : n.m_Child0;
  }
  static Handle& Branch(Node& n, K const& key, int32_t depth) noexcept {
    return cow_KeyBit(key, depth) ? n.m_Child1 : n.m_Child0;
  }
  // The node holding key, or null; nothing is unshared.
  Node const* Find(K const& key) const noexcept;

  Handle m_Root;
  int32_t m_Count;
};

template <class K, class V>
cow_Map<K, V>::~cow_Map() {}

// The lookups are inline so that callers walk the tree in place; the
// exported instances keep IsMember and ConstGet as symbols too.
template <class K, class V>
inline typename cow_Map<K, V>::Node const* cow_Map<K, V>::Find(K const& key) const noexcept {
  Handle const* h = &m_Root;
  for (int32_t depth = 0; h->HasValue(); ++depth) {
    Node const& n = h->ConstGet();
    if (n.m_Key == key) return &n;
    h = &Branch(n, key, depth);
  }
  return nullptr;
}

template <class K, class V>
bool cow_Map<K, V>::Insert(K const& key, V const& value) {
  Handle* h = &m_Root;
  for (int32_t depth = 0; h->HasValue(); ++depth) {
    Node& n = h->Get();
    if (n.m_Key == key) {
      n.m_Value = value;
      return true;
    }
    h = &Branch(n, key, depth);
  }
  Node* node = new Node(key, value);
  try {
    *h = node;  // a shared empty handle needs a count of its own
  } catch (...) {
    delete node;
    throw;
  }
  ++m_Count;
  return true;
}

template <class K, class V>
V& cow_Map<K, V>::Get(K const& key) {
  Handle* h = &m_Root;
  for (int32_t depth = 0; h->HasValue(); ++depth) {
    if (h->ConstGet().m_Key == key) return h->Get().m_Value;
    h = &Branch(h->Get(), key, depth);
  }
  cow_abort();
}

template <class K, class V>
inline V const& cow_Map<K, V>::ConstGet(K const& key) const {
  Node const* n = Find(key);
  if (!n) cow_abort();
  return n->m_Value;
}

template <class K, class V>
inline bool cow_Map<K, V>::IsMember(K const& key) const {
  return Find(key) != nullptr;
}

template <class K, class V>
bool cow_Map<K, V>::Remove(K const& key) {
  if (!Find(key)) return false;
  // Make the path down to the entry, and the chain below it whose entries
  // move up, this map's own before anything changes; then only assignments
  // of keys and values and the cut remain.
  Handle* h = &m_Root;
  for (int32_t depth = 0; !(h->ConstGet().m_Key == key); ++depth) h = &Branch(h->Get(), key, depth);
  Handle* const found = h;
  for (;;) {
    Node const& n = h->ConstGet();
    if (!n.m_Child0.HasValue() && !n.m_Child1.HasValue()) break;
    Node& own = h->Get();
    h = own.m_Child1.HasValue() ? &own.m_Child1 : &own.m_Child0;
  }
  Handle* const leaf = h;
  // A leaf handle other maps share leaves their group by taking an empty
  // handle's share; that handle is made now, while nothing has moved.
  std::optional<Handle> spare;
  if (!leaf->Exclusive()) spare.emplace();
  for (h = found; h != leaf;) {
    Node& n = *h->GetPtr();
    Handle* next = n.m_Child1.HasValue() ? &n.m_Child1 : &n.m_Child0;
    Node const& below = next->ConstGet();
    n.m_Key = below.m_Key;
    n.m_Value = below.m_Value;
    h = next;
  }
  if (spare) {
    *leaf = *spare;
  } else {
    *leaf = static_cast<Node*>(nullptr);
  }
  --m_Count;
  return true;
}

// Exported members of a map instance: the node-handle holders whole, the
// node's destructor and the map's destructor, Insert, Get, ConstGet,
// IsMember and Remove. The other members are compiled by each caller.
// kind and api are "extern template" and PLINTOR_API here, "template" and
// nothing where cow/impl/cow_Map.cpp defines the instances.
#define COW_MAP_INSTANCE(kind, api, K, V)                               \
  kind class api cow_CountedHld<cow_MapNode<K, V>>;                     \
  kind class api cow_COW<cow_MapNode<K, V>, cow_Direct<cow_MapNode<K, V>>>; \
  kind api cow_MapNode<K, V>::~cow_MapNode();                           \
  kind api cow_Map<K, V>::~cow_Map();                                   \
  kind api bool cow_Map<K, V>::Insert(K const&, V const&);              \
  kind api V& cow_Map<K, V>::Get(K const&);                             \
  kind api V const& cow_Map<K, V>::ConstGet(K const&) const;            \
  kind api bool cow_Map<K, V>::IsMember(K const&) const;                \
  kind api bool cow_Map<K, V>::Remove(K const&);

// The exported key/value pairs, each given to X(K, V). Every pair exports the
// map members above; all but cow_Map<unsigned int, int> export their plain
// iterator too (cow_ConstMapIterator.h), and the sorted iterator and
// key/value list headers name the pairs that export those.
#define COW_MAP_ITERATED_PAIRS(X)          \
  X(int, int)                              \
  X(int, unsigned int)                     \
  X(int, float)                            \
  X(int, double)                           \
  X(int, cow_String)                       \
  X(int, omi_BlkBitVect)                   \
  X(int, cow_FixedArray<int>)              \
  X(int, cow_FixedArray<double>)           \
  X(int, cow_List<int>)                    \
  X(int, cow_List<float>)                  \
  X(int, cow_List<cow_String>)             \
  X(unsigned int, unsigned int)            \
  X(unsigned int, atr_String)              \
  X(unsigned int, cow_String)              \
  X(cow_String, int)                       \
  X(cow_String, unsigned int)              \
  X(cow_String, float)                     \
  X(cow_String, double)                    \
  X(cow_String, cow_String)                \
  X(cow_String, atr_String)                \
  X(cow_String, cow_List<int>)             \
  X(cow_String, cow_List<float>)           \
  X(cow_String, cow_List<double>)          \
  X(cow_String, cow_List<cow_String>)      \
  X(cow_String, cow_FixedArray<double>)

#define COW_MAP_EXPORTED_PAIRS(X) \
  COW_MAP_ITERATED_PAIRS(X)       \
  X(unsigned int, int)

#define COW_MAP_EXTERN(K, V) COW_MAP_INSTANCE(extern template, PLINTOR_API, K, V)
COW_MAP_EXPORTED_PAIRS(COW_MAP_EXTERN)
#undef COW_MAP_EXTERN

#endif
