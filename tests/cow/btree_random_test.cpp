// Random insertions, removals, copies and assignments checked against
// std::map, with retained copies that must keep their contents.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_String.h"
#include "tests/cow/btree_probe.h"

namespace {

// Key of number n (|n| below 500000 for strings) in each key type; std::map
// orders the number, so the string keys are offset and padded to keep the
// byte order the numeric one.
template <class K>
K KeyOf(int n);
template <>
int KeyOf<int>(int n) {
  return n;
}
template <>
cow_String KeyOf<cow_String>(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "k%06d", n + 500000);
  return cow_String(text);
}

template <class K>
struct Model {
  cow_Btree<K, int> m_Tree;
  std::map<int, int> m_Map;
};

template <class K>
void ExpectSame(Model<K> const& m, char const* what) {
  SCOPED_TRACE(what);
  std::vector<K> keys;
  cow_BtreeProbe::Check(m.m_Tree, false, &keys);
  ASSERT_EQ(keys.size(), m.m_Map.size());
  cow_BtreeIterator<K, int> it(m.m_Tree);
  it.Last();
  for (auto e = m.m_Map.rbegin(); e != m.m_Map.rend(); ++e, it.Previous()) {
    ASSERT_FALSE(it.IsDone());
    ASSERT_TRUE(cow_BtreeKeyOrder<K>::Compare(it.CurrentKey(), KeyOf<K>(e->first)) == 0);
    ASSERT_EQ(it.CurrentValue(), e->second);
  }
  EXPECT_TRUE(it.IsDone());
}

template <class K>
void RunDifferential(uint32_t seed, int operations, int keyRange) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  Model<K> live;
  std::vector<Model<K>> kept;  // snapshots sharing nodes with the live tree
  for (int op = 0; op < operations; ++op) {
    int const roll = pick(100);
    int const n = pick(keyRange) - keyRange / 2;
    K const key = KeyOf<K>(n);
    if (roll < 55) {
      int const value = pick(1 << 20);
      bool const fresh = live.m_Map.emplace(n, value).second;
      ASSERT_EQ(live.m_Tree.InsertUnlessMember(key, value), fresh) << "insert " << n;
    } else if (roll < 90) {
      ASSERT_EQ(live.m_Tree.Remove(key), live.m_Map.erase(n) == 1) << "remove " << n;
    } else if (roll < 95) {
      auto const found = live.m_Map.find(n);
      ASSERT_EQ(live.m_Tree.IsMember(key), found != live.m_Map.end());
      ASSERT_EQ(live.m_Tree.ConstGet(key), found == live.m_Map.end() ? 0 : found->second);
    } else if (roll < 98 || kept.empty()) {
      // Keep a copy, by construction or by assignment over an old one.
      if (kept.size() < 6) {
        kept.push_back(live);
      } else {
        Model<K>& old = kept[static_cast<size_t>(pick(6))];
        old.m_Tree = live.m_Tree;
        old.m_Map = live.m_Map;
      }
    } else {
      // Go on from a kept copy; the kept one must not see what follows.
      live = kept[static_cast<size_t>(pick(static_cast<int>(kept.size())))];
    }
    if (op % 64 == 0) ExpectSame(live, "live tree");
    if (::testing::Test::HasFatalFailure()) return;
  }
  ExpectSame(live, "live tree");
  for (auto const& k : kept) ExpectSame(k, "kept copy");
}

TEST(BtreeRandom, IntKeysMatchAStdMap) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    RunDifferential<int>(seed, 6000, 400);
  }
  // A wide key range: few hits, deep trees.
  RunDifferential<int>(9, 6000, 1 << 30);
}

TEST(BtreeRandom, StringKeysMatchAStdMap) { RunDifferential<cow_String>(5, 6000, 300); }

}  // namespace
