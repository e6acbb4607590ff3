/*
 * Tests the binary trie on integer keys: its bit comparison, structure, walk order, and the
 * sharing and release of its values. CheckAgainst compares a trie with an ordered map and uses
 * CheckSubtree to verify the nodes themselves. Keys count as unsigned bit patterns, so negative
 * ints come after all non-negative ones. Share counts on the stored values show whether removed,
 * replaced and cleared leaves give up what they held.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "cls/cls_ArrayPrimBuffer.h"
#include "cls/cls_PTrie.h"
#include "cls/cls_Uid.h"

namespace {

typedef cls_PTrie<int, cls_Uid, 1> UidTrie;
typedef cls_PTrieIter<int, cls_Uid, 1> UidIter;

// Returns the keys in walk order, unsorted, so that tests can check the order itself.
std::vector<int> Keys(UidTrie const& trie) {
  std::vector<int> keys;
  UidIter it(trie);
  for (it.First(); !it.IsDone(); it.Next()) keys.push_back(it.CurrentKey());
  return keys;
}

// Walks the subtree of node, checking that every inner node tests a bit
// below above, has two children, and routes each key below by its own bit
// while all keys there agree above that bit. Appends the leaf keys and
// counts the inner nodes.
template <class V>
void CheckSubtree(cls_PTrieNode<int, V, 1> const* node, int above, std::vector<uint32_t>& keys, int& inner) {
  ASSERT_NE(node, nullptr);
  if (auto const* leaf = dynamic_cast<cls_PTrieLeafNode<int, V, 1> const*>(node)) {
    keys.push_back(static_cast<uint32_t>(leaf->Key()));
    return;
  }
  auto const* in = dynamic_cast<cls_PTrieInternalNode<int, V, 1> const*>(node);
  ASSERT_NE(in, nullptr);
  ++inner;
  int const bit = in->Bit();
  // The tested bit must fall at every step down, which also limits the depth of this recursion to
  // the 32 key bits.
  ASSERT_LT(bit, above);
  ASSERT_GE(bit, 0);
  std::vector<uint32_t> zero, one;
  CheckSubtree<V>(in->Zero(), bit, zero, inner);
  CheckSubtree<V>(in->One(), bit, one, inner);
  // A failed assertion deeper down returns only from its own call and may leave these lists empty,
  // so this also guards the front() below.
  ASSERT_FALSE(zero.empty());
  ASSERT_FALSE(one.empty());
  // Keeps the bits above the tested one: for bit 3 it clears bits 0 to 3. The shift is done in 64
  // bits so that bit 31 works too, where 2 << 31 no longer fits 32 bits and the mask becomes 0.
  uint64_t const aboveMask = ~((uint64_t{2} << bit) - 1) & 0xffffffffu;
  uint32_t const prefix = zero.front() & aboveMask;
  for (uint32_t k : zero) {
    ASSERT_EQ((k >> bit) & 1u, 0u);
    ASSERT_EQ(k & aboveMask, prefix);
  }
  for (uint32_t k : one) {
    ASSERT_EQ((k >> bit) & 1u, 1u);
    ASSERT_EQ(k & aboveMask, prefix);
  }
  // Adding the zero side first leaves the keys in ascending unsigned order.
  keys.insert(keys.end(), zero.begin(), zero.end());
  keys.insert(keys.end(), one.begin(), one.end());
}

// The structure agrees with the model: one leaf per key, n - 1 inner nodes,
// Size, lookups and the walk in ascending unsigned order.
void CheckAgainst(UidTrie const& trie, std::map<uint32_t, cls_Uid> const& model) {
  ASSERT_EQ(trie.Size(), static_cast<int>(model.size()));
  if (model.empty()) {
    // An empty trie has no root at all, and CheckSubtree would fail on the null.
    ASSERT_EQ(trie.Root(), nullptr);
    return;
  }
  std::vector<uint32_t> keys;
  int inner = 0;
  // Starting at 32 lets the root test any bit from 31 down.
  CheckSubtree<cls_Uid>(trie.Root(), 32, keys, inner);
  ASSERT_EQ(keys.size(), model.size());
  // Every inner node has exactly two children, so n leaves need n - 1 of them.
  ASSERT_EQ(inner, static_cast<int>(model.size()) - 1);
  std::vector<int> walked;
  std::vector<cls_UidCatalogEntry*> values;
  UidIter it(trie);
  for (it.First(); !it.IsDone(); it.Next()) {
    walked.push_back(it.CurrentKey());
    values.push_back(it.CurrentValue().GetEntry());
  }
  // Asserted before the loop, which indexes walked and values by the model's count.
  ASSERT_EQ(walked.size(), model.size());
  size_t k = 0;
  for (auto const& [key, uid] : model) {
    ASSERT_EQ(static_cast<uint32_t>(walked[k]), key);
    ASSERT_EQ(values[k], uid.GetEntry());
    ++k;
  }
}

TEST(PTrieKey, HighestDiffBitScansDownFromTheStartBit) {
  typedef cls_PTrieKey<int, 1> Key;
  struct Case {
    // 4096 and 2048 differ in bits 12 and 11: starting at 31 finds 12, starting at 11 finds 11,
    // and starting at 10 finds nothing and gives -1. INT32_MIN and 0 differ only in bit 31, which
    // a start at 30 never looks at.
    int a, b, start, expected;
  } const cases[] = {
      {0, 0, 31, -1},        {5, 5, 31, -1},       {0, 1, 31, 0},           {0, -1, 31, 31},
      {4096, 2048, 31, 12},  {4096, 2048, 11, 11}, {4096, 2048, 10, -1}, {0x10, 0x11, -1, -1},    {INT32_MIN, 0, 30, -1},
      {0x7fffffff, 0, 31, 30}, {6, 4, 1, 1},       {6, 4, 0, -1},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(Key(c.a).HighestDiffBit(c.start, Key(c.b)), c.expected) << c.a << " " << c.b << " " << c.start;
    EXPECT_EQ(Key(c.b).HighestDiffBit(c.start, Key(c.a)), c.expected);
  }
  // Bits 31, 2 and 0 are set in this key.
  Key k(static_cast<int>(0x80000005u));
  EXPECT_EQ(k.Bit(31), 1);
  EXPECT_EQ(k.Bit(2), 1);
  EXPECT_EQ(k.Bit(1), 0);
  k.Reset();
  EXPECT_EQ(k.HighestDiffBit(31, Key()), -1);
}

TEST(PTrie, EmptyTrieHasNothing) {
  UidTrie trie;
  EXPECT_EQ(trie.Size(), 0);
  EXPECT_EQ(trie.ConstGetPtr(0), nullptr);
  UidIter it(trie);
  it.First();
  EXPECT_TRUE(it.IsDone());
  // Removing from or clearing an empty trie must change nothing.
  trie.Remove(3);
  trie.Clear();
  EXPECT_EQ(trie.Size(), 0);
}

TEST(PTrie, WalksNonNegativeKeysThenNegativeOnes) {
  UidTrie trie;
  cls_Uid a, b, c, d;
  trie.Insert(4096, a);
  trie.Insert(0, b);
  trie.Insert(2048, c);
  EXPECT_EQ(Keys(trie), (std::vector<int>{0, 2048, 4096}));
  trie.Insert(-1, d);
  trie.Insert(-7, d);
  trie.Insert(0x7fffffff, d);
  // As bit patterns -7 is 0xfffffff9 and -1 is 0xffffffff, so both follow 0x7fffffff, with -7
  // first.
  EXPECT_EQ(Keys(trie), (std::vector<int>{0, 2048, 4096, 0x7fffffff, -7, -1}));
  EXPECT_EQ(trie.ConstGet(2048).GetEntry(), c.GetEntry());
  EXPECT_EQ(trie.ConstGetPtr(1), nullptr);
}

TEST(PTrie, InsertingAPresentKeyReplacesItsValueAndKeepsSize) {
  UidTrie trie;
  cls_Uid first, second;
  trie.Insert(7, first);
  trie.Insert(9, first);
  cls_Uid const& stored = trie.Insert(7, second);
  EXPECT_EQ(stored.GetEntry(), second.GetEntry());
  // Insert returns the value inside the trie and not the argument, so both addresses agree.
  EXPECT_EQ(&stored, trie.ConstGetPtr(7));
  EXPECT_EQ(trie.Size(), 2);
  // The trie's copy and the caller's share the identity.
  EXPECT_EQ(second.GetEntry()->GetCount(), 2);
  // The count is the caller's share plus the one under key 9; the share once held under key 7 was
  // given up when its value was replaced.
  EXPECT_EQ(first.GetEntry()->GetCount(), 2);
}

TEST(PTrie, RemovalsCollapseNodes) {
  UidTrie trie;
  cls_Uid u;
  trie.Insert(5, u);
  trie.Remove(6);
  EXPECT_EQ(trie.Size(), 1);
  trie.Remove(5);
  EXPECT_EQ(trie.Size(), 0);
  EXPECT_EQ(trie.Root(), nullptr);

  // Of two keys the other becomes a lone leaf at the root.
  trie.Insert(1, u);
  trie.Insert(2, u);
  trie.Remove(1);
  ASSERT_NE((dynamic_cast<cls_PTrieLeafNode<int, cls_Uid, 1> const*>(trie.Root())), nullptr);
  EXPECT_EQ(Keys(trie), std::vector<int>{2});

  // A subtree takes the place of the inner node it shared with a removed key.
  trie.Clear();
  for (int k : {0, 1, 8}) trie.Insert(k, u);
  // Key 8 parts from 0 and 1 at bit 3, and those two part at bit 0. With 8 gone, the node for bit
  // 0 moves up to become the root.
  trie.Remove(8);
  auto const* root = dynamic_cast<cls_PTrieInternalNode<int, cls_Uid, 1> const*>(trie.Root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Bit(), 0);
  EXPECT_EQ(Keys(trie), (std::vector<int>{0, 1}));
  // One share for u itself and one for each of the two leaves left.
  EXPECT_EQ(u.GetEntry()->GetCount(), 3);
}

TEST(PTrie, ClearDropsEveryValueAndTheTrieStaysUsable) {
  cls_Uid u;
  {
    UidTrie trie;
    for (int k = -50; k < 50; ++k) trie.Insert(k * 977, u);
    // One hundred distinct keys from -48850 to 47873 hold a share each, and u holds its own.
    EXPECT_EQ(u.GetEntry()->GetCount(), 101);
    trie.Clear();
    EXPECT_EQ(trie.Size(), 0);
    EXPECT_EQ(u.GetEntry()->GetCount(), 1);
    trie.Insert(3, u);
    EXPECT_EQ(Keys(trie), std::vector<int>{3});
  }
  // The destructor drops the values it still holds.
  EXPECT_EQ(u.GetEntry()->GetCount(), 1);
}

TEST(PTrieDeathTest, ConstGetOfAnAbsentKeyEndsTheProcess) {
  // The threadsafe style runs the test program anew for the death test in place of continuing in a
  // forked copy.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  UidTrie trie;
  EXPECT_DEATH(trie.ConstGet(1), "");
  cls_Uid u;
  trie.Insert(2, u);
  // Checked again with another key present, so that a search ending at the wrong leaf does not
  // pass for a hit.
  EXPECT_DEATH(trie.ConstGet(3), "");
}

// 100,000 random inserts, removals, lookups and a few clears against a map
// on the key read as unsigned, with the structure checked along the way.
TEST(PTrie, RandomOperationsAgreeWithAnOrderedMap) {
  // A fixed seed makes a failing run repeatable.
  std::mt19937 rng(20261219);
  UidTrie trie;
  std::map<uint32_t, cls_Uid> model;
  std::vector<cls_Uid> values(16);
  // Mixes four key ranges: -64 to 64, where repeats are frequent; the full 32 bits; multiples of
  // 2048 with their low bits zero; and negative keys that differ only in the low byte.
  auto randomKey = [&]() -> int {
    switch (rng() % 4) {
      case 0:
        return static_cast<int>(rng() % 129) - 64;
      case 1:
        return static_cast<int>(rng());
      case 2:
        return static_cast<int>(rng() % 64) * 2048;
      default:
        return static_cast<int>(0x80000000u | (rng() % 256));
    }
  };
  for (int op = 0; op < 100000; ++op) {
    int const key = randomKey();
    uint32_t const ukey = static_cast<uint32_t>(key);
    // Out of 100, about 50 are inserts, 35 removals and 14 lookups. The last one clears in one
    // case of twenty, so the trie has time to grow between clears.
    unsigned const what = rng() % 100;
    if (what < 50) {
      cls_Uid const& value = values[rng() % values.size()];
      cls_Uid const& stored = trie.Insert(key, value);
      ASSERT_EQ(stored.GetEntry(), value.GetEntry());
      model.insert_or_assign(ukey, value);
    } else if (what < 85) {
      // Absent keys are removed as well, and neither the trie nor the model may change then.
      trie.Remove(key);
      model.erase(ukey);
    } else if (what < 99) {
      cls_Uid const* found = trie.ConstGetPtr(key);
      auto it = model.find(ukey);
      if (it == model.end()) {
        ASSERT_EQ(found, nullptr);
      } else {
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(found->GetEntry(), it->second.GetEntry());
        ASSERT_EQ(&trie.ConstGet(key), found);
      }
    } else if (rng() % 20 == 0) {
      trie.Clear();
      model.clear();
    }
    ASSERT_EQ(trie.Size(), static_cast<int>(model.size()));
    // The full structure check is costly, so it runs on every 997th operation, while the size is
    // compared each time.
    if (op % 997 == 0) {
      CheckAgainst(trie, model);
      // An assertion that fails inside CheckAgainst ends only that function, so the test has to
      // stop itself here.
      if (HasFatalFailure()) return;
    }
  }
  CheckAgainst(trie, model);
}

// The block tries of the arrays: a leaf holds one share of its block.
TEST(PTrie, BlockValuesAreSharedAndReleasedWithTheirLeaves) {
  cls_ArrayPrimBuffer<int> block;
  {
    cls_PTrie<int, cls_ArrayPrimBuffer<int>, 1> trie;
    trie.Insert(0, block);
    trie.Insert(2048, block);
    // The local block and the two leaves hold one share each.
    EXPECT_EQ(block.ShareCount(), 3);
    trie.Remove(0);
    EXPECT_EQ(block.ShareCount(), 2);
    // A different block goes in here, so the count of the first is untouched; when the trie is
    // destroyed, only the local share remains.
    trie.Insert(4096, cls_ArrayPrimBuffer<int>());
  }
  EXPECT_EQ(block.ShareCount(), 1);
}

}  // namespace
