#ifndef TESTS_SUPPORT_DEEP_BTREE_H
#define TESTS_SUPPORT_DEEP_BTREE_H

#include <map>

// 2^17 keys inserted in ascending order: the trees' rotations leave a path
// of 19 nodes, deeper than an iterator's inline path. The same pairs are in
// a std::map. insert(tree, key, value) adds one pair (the trees name that
// apart).
template <class Tree>
struct DeepBtree {
  Tree m_Tree;
  std::map<int, int> m_Map;

  template <class Insert>
  explicit DeepBtree(Insert insert) {
    for (int k = 0; k < (1 << 17); ++k) {
      insert(m_Tree, 3 * k, -k);
      m_Map.emplace(3 * k, -k);
    }
  }
};

#endif
