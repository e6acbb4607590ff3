/*
 * Checks the block of 2048 elements that array copies share: copying or assigning a block object
 * adds a share, and elements and dirty flag belong to the shared block, not to one holder. The
 * last holder to go releases the elements.
 */
#include <gtest/gtest.h>

#include "cls/cls_ArrayPrimBuffer.h"
#include "cow/cow_String.h"

namespace {

TEST(ArrayBlock, CopiesShareOneBlockUntilTheLastGoes) {
  auto* first = new cls_ArrayPrimBuffer<int>;
  cls_ArrayPrimBuffer<int> second(*first);
  EXPECT_EQ(second.ShareCount(), 2);
  EXPECT_EQ(first->Data(), second.Data());
  first->Data()[5] = 55;
  delete first;
  EXPECT_EQ(second.ShareCount(), 1);
  EXPECT_EQ(second.Data()[5], 55);

  cls_ArrayPrimBuffer<int> other;
  other = second;
  EXPECT_EQ(other.Data(), second.Data());
  EXPECT_EQ(second.ShareCount(), 2);
  // Self-assignment must leave the count alone; a lost share would free the block too early.
  other = other;
  EXPECT_EQ(second.ShareCount(), 2);
}

TEST(ArrayBlock, DirtyFlagBelongsToTheBlock) {
  cls_ArrayPrimBuffer<double> a;
  EXPECT_FALSE(a.IsDirty());
  cls_ArrayPrimBuffer<double> b(a);
  b.SetDirty();
  EXPECT_TRUE(a.IsDirty());
  a.ClearDirty();
  EXPECT_FALSE(b.IsDirty());
}

TEST(ArrayBlock, StartAndOffsetOfAnIndex) {
  typedef cls_ArrayPrimBuffer<int> B;
  // Starts are multiples of 2048: index 4097 gives start 4096 and offset 1.
  struct Case {
    int index, start, offset;
  } const cases[] = {{0, 0, 0}, {2047, 0, 2047}, {2048, 2048, 0}, {4097, 4096, 1}, {6143, 4096, 2047}};
  for (Case const& c : cases) {
    EXPECT_EQ(B::BlockStart(c.index), c.start) << c.index;
    EXPECT_EQ(B::BlockOffset(c.index), c.offset) << c.index;
  }
}

TEST(ArrayBlock, ScalarElementsStartAtZero) {
  cls_ArrayPrimBuffer<int> ints;
  cls_ArrayPrimBuffer<bool> bools;
  cls_ArrayPrimBuffer<float> floats;
  for (int k = 0; k < 2048; ++k) {
    ASSERT_EQ(ints.Data()[k], 0);
    ASSERT_FALSE(bools.Data()[k]);
    ASSERT_EQ(floats.Data()[k], 0.0f);
  }
}

TEST(ArrayBlock, StringBlockReleasesEveryString) {
  cow_String const text("shared text");
  ASSERT_EQ(text.GetRefCount(), 1);
  {
    cls_ArrayPrimBuffer<cow_String> block;
    for (int k = 0; k < 2048; ++k) ASSERT_EQ(block.Data()[k].Length(), 0);
    // A second holder adds no string references: 2048 elements plus text itself make 2049, and all
    // 2048 must go with the last holder.
    cls_ArrayPrimBuffer<cow_String> copy(block);
    for (int k = 0; k < 2048; ++k) block.Data()[k] = text;
    EXPECT_EQ(text.GetRefCount(), 2049);
  }
  EXPECT_EQ(text.GetRefCount(), 1);
}

}  // namespace
