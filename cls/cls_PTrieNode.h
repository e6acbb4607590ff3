#ifndef CLS_CLS_PTRIENODE_H
#define CLS_CLS_PTRIENODE_H

#include "typ/mem_AllocationOperators.h"

template <class K, class V, int N>
class cls_PTrie;
template <class K, class V, int N>
class cls_PTrieIter;

// A node of the integer-keyed trie: an inner node that tests one bit, or a
// leaf that holds one key and its value. The nodes read the key of the
// trie's operation in progress from the trie's own copy of it.
template <class K, class V, int N>
class cls_PTrieNode : public mem_AllocationOperators {
 public:
  typedef cls_PTrie<K, V, N> Trie;
  typedef cls_PTrieIter<K, V, N> Iter;

  virtual ~cls_PTrieNode() {}
  // The value stored under key, or null.
  virtual V const* Locate(Trie const& trie, K const& key) const = 0;
  // 32 when the key was inserted or replaced below; otherwise the bit at
  // which the key differs from the leaf reached, for an ancestor to split.
  virtual int Insert(Trie& trie, K const& key, V const& value) = 0;
  // The node that takes this one's place: itself, another node, or null.
  virtual cls_PTrieNode* Remove(Trie& trie, K const& key) = 0;
  // 1 when the iterator found its next leaf below.
  virtual int Next(Iter& iter) const = 0;
};

#endif
