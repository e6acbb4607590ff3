/*
 * Checks the order of labels against a simple model that compares their four 32-bit words as
 * signed numbers. A table compares single pairs in both directions, and a tree filled with random
 * labels must then walk them in descending model order. The last test covers the value a tree
 * returns for a key it does not hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "mrm/mrm_Label.h"
#include "mrm/mrm_LabelBtree.h"

namespace {

mrm_Label FromWords(int32_t const (&w)[4]) {
  mrm_Label label;
  label.ReadFrom(w);
  return label;
}

// The model: the four words in order, each signed; the first unequal pair
// gives the sign of (a − b).
int ModelCompare(int32_t const (&a)[4], int32_t const (&b)[4]) {
  for (int i = 0; i < 4; ++i) {
    // Compares instead of subtracting, since INT32_MAX - INT32_MIN would overflow an int.
    if (int64_t(a[i]) != int64_t(b[i])) return int64_t(a[i]) > int64_t(b[i]) ? 1 : -1;
  }
  return 0;
}

// Packs the type key into the low half and the short field into the high half. The casts to 16
// bits stop a negative key from filling the upper half with sign bits. Short(0, 1) is 65536, and
// Short(3, -1) is 0xffff0003, which is negative as a signed word.
int Short(int typeKey, int shortField) { return int32_t(uint32_t(uint16_t(typeKey)) | uint32_t(uint16_t(shortField)) << 16); }

TEST(LabelOrder, TableAgainstTheWordModel) {
  int32_t const kMin = INT32_MIN;
  int32_t const kMax = INT32_MAX;
  struct Case {
    char const* what;
    int32_t a[4];
    int32_t b[4];
  } const cases[] = {
      {"field 2 alone", {Short(2, 0), 1, 2, 3}, {Short(2, 0), 1, 2, 4}},
      {"equal", {Short(3, 0), 4, 0, 0}, {Short(3, 0), 4, 0, 0}},
      {"short field 1 after any key with short 0", {Short(0, 1), 0, 0, 0}, {Short(27, 0), 9, 9, 9}},
      {"short field 1 same key", {Short(3, 1), 0, 0, 0}, {Short(3, 0), 5, 0, 0}},
      {"negative short field sorts first", {Short(3, -1), 0, 0, 0}, {Short(0, 0), 0, 0, 0}},
      {"negative field", {Short(2, 0), -1, 0, 0}, {Short(2, 0), 1, 0, 0}},
      {"extremes without overflow", {Short(2, 0), kMin, 0, 0}, {Short(2, 0), kMax, 0, 0}},
      {"extremes in field 2", {Short(2, 0), 0, 0, kMax}, {Short(2, 0), 0, 0, kMin}},
      {"type key decides first", {Short(1, 0), kMax, kMax, kMax}, {Short(2, 0), kMin, kMin, kMin}},
  };
  for (Case const& c : cases) {
    mrm_Label const a = FromWords(c.a);
    mrm_Label const b = FromWords(c.b);
    // The result must be exactly 1, 0 or -1, not just have the right sign.
    EXPECT_EQ(omi_BtreeKeyOrder<mrm_Label>::Compare(a, b), ModelCompare(c.a, c.b)) << c.what;
    EXPECT_EQ(omi_BtreeKeyOrder<mrm_Label>::Compare(b, a), ModelCompare(c.b, c.a)) << c.what;
    EXPECT_EQ(a == b, ModelCompare(c.a, c.b) == 0) << c.what;
  }
  // The short field sits in the high half of the first word.
  int32_t const shortOne[4] = {Short(0, 1), 0, 0, 0};
  int32_t const key27[4] = {Short(27, 0), 0, 0, 0};
  EXPECT_GT(ModelCompare(shortOne, key27), 0);
}

// The tree walks its labels greatest first, as the word model orders them.
TEST(LabelOrder, TreeWalksInDescendingWordOrder) {
  // A fixed seed repeats the same labels on every run with the same standard library.
  std::mt19937 rng(37);
  // The narrow range makes labels share leading words, so later words often decide, and it brings
  // in negative values and possible repeats.
  std::uniform_int_distribution<int32_t> small(-2, 2);
  omi_Btree<mrm_Label, int> tree;
  std::vector<std::vector<int32_t>> inserted;
  for (int i = 0; i < 300; ++i) {
    int32_t w[4] = {Short(small(rng), small(rng)), small(rng), small(rng), small(rng)};
    // Insert refuses a label that is already present, so only accepted ones enter the list.
    if (tree.Insert(FromWords(w), i)) inserted.push_back({w[0], w[1], w[2], w[3]});
  }
  ASSERT_EQ(tree.Count(), int(inserted.size()));
  // Vectors compare element by element as signed numbers, which is the model's order; the
  // greater-than makes it descending.
  std::sort(inserted.begin(), inserted.end(), [](auto const& a, auto const& b) { return a > b; });
  omi_BtreeIterator<mrm_Label, int> it(tree);
  size_t i = 0;
  for (it.First(); !it.IsDone(); it.Next(), ++i) {
    // Stops before an index past the end if the tree yields too many labels.
    ASSERT_LT(i, inserted.size());
    int words[4];
    it.CurrentKey().WriteTo(words);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(words[k], inserted[i][k]) << i;
  }
  // Catches a walk that ends too early.
  EXPECT_EQ(i, inserted.size());
}

TEST(LabelOrder, NullValueCanBeSet) {
  omi_Btree<mrm_Label, int> tree;
  // A missing key yields -1 until another null value is set. Both copying and assigning a tree
  // carry the setting along.
  EXPECT_EQ(tree.ConstGet(mrm_Label()), -1);
  tree.SetNullValue(0);
  EXPECT_EQ(tree.ConstGet(mrm_Label()), 0);
  omi_Btree<mrm_Label, int> copy(tree);
  EXPECT_EQ(copy.ConstGet(mrm_Label()), 0);
  omi_Btree<mrm_Label, int> assigned;
  assigned = tree;
  EXPECT_EQ(assigned.ConstGet(mrm_Label()), 0);
}

}  // namespace
