// Test-side view of a tree's nodes: shape rendering and a structural check.
#ifndef TESTS_COW_BTREE_PROBE_H
#define TESTS_COW_BTREE_PROBE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "cow/cow_Btree.h"
#include "vessik/atr_NaturalOrder.h"
#include "vessik/atr_StringBase.h"

struct cow_BtreeProbe {
  template <class K, class V>
  static cow_BtreeNode<K, V> const* Root(cow_Btree<K, V> const& t) {
    return t.m_Root ? t.m_Root->GetPtr() : nullptr;
  }
  template <class K, class V>
  static int32_t Count(cow_Btree<K, V> const& t) {
    return t.m_Count;
  }
  template <class K, class V>
  static cow_BtreeNode<K, V> const* Left(cow_BtreeNode<K, V> const* n) {
    return n->m_Left ? n->m_Left->GetPtr() : nullptr;
  }
  template <class K, class V>
  static cow_BtreeNode<K, V> const* Right(cow_BtreeNode<K, V> const* n) {
    return n->m_Right ? n->m_Right->GetPtr() : nullptr;
  }
  // Share count of the node a tree's root link refers to.
  template <class K, class V>
  static uint32_t RootShares(cow_Btree<K, V> const& t) {
    return t.m_Root->GetCount();
  }

  // "key/depth" and, when there are children, "(left,right)" with "-" for
  // an absent child.
  template <class K, class V>
  static std::string Shape(cow_Btree<K, V> const& t) {
    std::ostringstream out;
    Render(out, Root(t));
    return out.str();
  }

  // Keys in order under the tree's own key order, the count, and every
  // stored depth at least the true height below it. With exactDepths every
  // stored depth must equal the true height. Fills keys in order.
  template <class K, class V>
  static void Check(cow_Btree<K, V> const& t, bool exactDepths, std::vector<K>* keys = nullptr) {
    std::vector<K> local;
    std::vector<K>& out = keys ? *keys : local;
    out.clear();
    Walk(Root(t), exactDepths, out);
    ASSERT_EQ(static_cast<size_t>(t.m_Count), out.size()) << "count does not match the nodes";
    for (size_t i = 1; i < out.size(); ++i)
      ASSERT_GT(cow_BtreeKeyOrder<K>::Compare(out[i - 1], out[i]), 0) << "keys out of order at " << i;
  }

 private:
  template <class K>
  static std::string Text(K const& k) {
    if constexpr (std::is_base_of_v<atr_StringBase, K>) {
      return k.GetText();
    } else {
      std::ostringstream out;
      out << k;
      return out.str();
    }
  }

  template <class K, class V>
  static void Render(std::ostringstream& out, cow_BtreeNode<K, V> const* n) {
    if (!n) {
      out << "-";
      return;
    }
    out << Text(n->m_Key) << "/" << n->m_Depth;
    if (n->m_Left || n->m_Right) {
      out << "(";
      Render(out, Left(n));
      out << ",";
      Render(out, Right(n));
      out << ")";
    }
  }

  // True height of n's subtree (-1 for none).
  template <class K, class V>
  static int Walk(cow_BtreeNode<K, V> const* n, bool exact, std::vector<K>& keys) {
    if (!n) return -1;
    int const l = Walk(Left(n), exact, keys);
    keys.push_back(n->m_Key);
    int const r = Walk(Right(n), exact, keys);
    int const h = 1 + (l > r ? l : r);
    if (exact)
      EXPECT_EQ(n->m_Depth, h) << "stored depth of " << Text(n->m_Key);
    else
      EXPECT_GE(n->m_Depth, h) << "stored depth of " << Text(n->m_Key) << " below its height";
    return h;
  }
};

#endif
