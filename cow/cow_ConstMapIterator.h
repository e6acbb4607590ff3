#ifndef COW_COW_CONSTMAPITERATOR_H
#define COW_COW_CONSTMAPITERATOR_H

#include <cstddef>
#include <cstdint>

#include "typ/plintor_api.h"
#include "cow/cow_Map.h"
#include "cow/cow_abort.h"
#include "vessik/mem_Alloc.h"

// Walks a snapshot of a map in the tree's own order: a node, then its
// child 0 subtree, then its child 1 subtree. The iterator holds its own copy
// of the map, so writes to the map after construction (removing the keys
// being visited, say) neither reach nor disturb it; First rebuilds the same
// sequence from that copy at any time. The usual loop:
//   for (it.First(); !it.IsDone(); it.Next()) use(it.CurrentKey(), it.CurrentValue());
// Reading the current entry of a finished iterator ends the process.
template <class K, class V>
class cow_ConstMapIterator {
 public:
  using Node = cow_MapNode<K, V>;
  using Handle = typename Node::Handle;

  explicit cow_ConstMapIterator(cow_Map<K, V> const& map) noexcept
      : m_Map(map), m_Position(0), m_Nodes(nullptr) {}
  ~cow_ConstMapIterator();
  cow_ConstMapIterator(cow_ConstMapIterator const&) = delete;
  cow_ConstMapIterator& operator=(cow_ConstMapIterator const&) = delete;

  // Builds the node array from the copy and starts at its first entry. On
  // allocation failure the previous array is gone and the iterator is done.
  void First();
  // Also true before the first First.
  bool IsDone() const noexcept { return !m_Nodes || !m_Nodes[m_Position]; }
  // Stays at the end once there.
  void Next() noexcept {
    if (!IsDone()) ++m_Position;
  }
  K const& CurrentKey() const noexcept { return Current().m_Key; }
  V const& CurrentValue() const noexcept { return Current().m_Value; }

 protected:
  Node const& Current() const noexcept {
    if (IsDone()) cow_abort();
    return *m_Nodes[m_Position];
  }
  // Frees the old array and fills a new one of count + 1 entries; gives the
  // number of nodes, whose entry is null.
  int32_t Build();

  cow_Map<K, V> m_Map;
  int32_t m_Position;
  Node const** m_Nodes;

 private:
  // Appends the subtree under h in visiting order from entry n on and
  // advances n. Without recursion: the child 1 subtrees still to visit wait
  // at the far end of the array, which they never outgrow, since they and
  // the nodes already placed are distinct nodes of the copy.
  void Nodes(Handle const& h, int& n);
};

template <class K, class V>
cow_ConstMapIterator<K, V>::~cow_ConstMapIterator() {
  mem_Free(m_Nodes);
}

template <class K, class V>
void cow_ConstMapIterator<K, V>::First() {
  Build();
}

template <class K, class V>
int32_t cow_ConstMapIterator<K, V>::Build() {
  mem_Free(m_Nodes);
  m_Nodes = nullptr;
  m_Position = 0;
  size_t const entries = static_cast<size_t>(m_Map.m_Count) + 1;
  m_Nodes = static_cast<Node const**>(mem_OperatorNewThrowBuiltin(entries * sizeof(Node const*)));
  int n = 0;
  Nodes(m_Map.m_Root, n);
  m_Nodes[n] = nullptr;
  return n;
}

template <class K, class V>
void cow_ConstMapIterator<K, V>::Nodes(Handle const& h, int& n) {
  int32_t const end = m_Map.m_Count;
  int32_t pending = end;  // entries [pending, end) wait, newest first
  Node const* node = h.GetPtr();
  for (;;) {
    for (; node; node = node->m_Child0.GetPtr()) {
      m_Nodes[n++] = node;
      if (Node const* right = node->m_Child1.GetPtr()) m_Nodes[--pending] = right;
    }
    if (pending == end) return;
    node = m_Nodes[pending++];
  }
}

// Exported members of an iterator instance: First and the destructor.
#define COW_MAPITERATOR_INSTANCE(kind, api, K, V)  \
  kind api void cow_ConstMapIterator<K, V>::First(); \
  kind api cow_ConstMapIterator<K, V>::~cow_ConstMapIterator();

#define COW_MAPITERATOR_EXTERN(K, V) COW_MAPITERATOR_INSTANCE(extern template, PLINTOR_API, K, V)
COW_MAP_ITERATED_PAIRS(COW_MAPITERATOR_EXTERN)
#undef COW_MAPITERATOR_EXTERN

#endif
