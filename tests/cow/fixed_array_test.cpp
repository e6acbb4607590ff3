// Fixed-size and two-dimensional arrays: sizes, contents, equality, sharing
// until the first write, layout, and bad sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <stdexcept>

#include "cow/cow_2DArray.h"
#include "cow/cow_FixedArray.h"

namespace {

// These checks run at compile time: moving or resizing a member ahead of the data pointer stops
// the build.
static_assert(offsetof(cow_2DArrayRep<double>, m_Rows) == 0);
static_assert(offsetof(cow_2DArrayRep<double>, m_Cols) == 4);
static_assert(offsetof(cow_2DArrayRep<double>, m_Data) == 8);
static_assert(offsetof(cow_FixedArrayRep<int>, m_Size) == 0);
static_assert(offsetof(cow_FixedArrayRep<int>, m_Data) == 8);

TEST(FixedArray, DefaultHoldsTenZeros) {
  cow_FixedArray<int> const i;
  cow_FixedArray<double> const d;
  ASSERT_EQ(i.ConstGet().m_Size, 10);
  ASSERT_EQ(d.ConstGet().m_Size, 10);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(i.ConstGet().m_Data[k], 0);
    EXPECT_EQ(d.ConstGet().m_Data[k], 0.0);
  }
}

TEST(FixedArray, EqualityComparesSizesAndEveryElement) {
  // With no elements to compare, the differing fill values 1 and 2 play no part.
  EXPECT_EQ(cow_FixedArray<int>(0, 1), cow_FixedArray<int>(0, 2));
  EXPECT_EQ(cow_FixedArray<int>(3, 7), cow_FixedArray<int>(3, 7));
  EXPECT_NE(cow_FixedArray<int>(3, 7), cow_FixedArray<int>(4, 7));  // a prefix is not equal
  cow_FixedArray<int> a(3, 7);
  cow_FixedArray<int> b(3, 7);
  // Only the last element differs, so a comparison that stops one short would call the arrays
  // equal.
  b[2] = 8;
  EXPECT_NE(a, b);
  EXPECT_FALSE(a == b);

  cow_FixedArray<float> const fnan(2, std::numeric_limits<float>::quiet_NaN());
  cow_FixedArray<float> const fcopy(fnan);
  EXPECT_NE(fnan, fnan);  // compared element by element even when shared
  EXPECT_NE(fnan, fcopy);
  cow_FixedArray<double> dnan(2, 1.0);
  // The NaN sits in the second element alone, behind one that compares equal.
  dnan[1] = std::nan("");
  EXPECT_FALSE(dnan == dnan);
  // The two zeros differ in their sign bit but are equal as numbers, so a bytewise comparison
  // would fail here.
  EXPECT_EQ(cow_FixedArray<double>(2, -0.0), cow_FixedArray<double>(2, 0.0));

  cow_String text("x");
  text.erase(0);  // empty, with a representation
  EXPECT_EQ(cow_FixedArray<cow_String>(2, text), cow_FixedArray<cow_String>(2, cow_String()));
  EXPECT_EQ(cow_FixedArray<cow_String>(2, cow_String("ab")), cow_FixedArray<cow_String>(2, cow_String("ab")));
  EXPECT_NE(cow_FixedArray<cow_String>(2, cow_String("ab")), cow_FixedArray<cow_String>(2, cow_String("ac")));
}

TEST(FixedArray, WriteThroughACopyUnsharesOnce) {
  cow_FixedArray<cow_String> a(5, cow_String("s"));
  // The target starts with another size, so the assignment has to replace the whole array and not
  // just its elements.
  cow_FixedArray<cow_String> b(1, cow_String());
  b = a;
  EXPECT_EQ(a.GetPtr(), b.GetPtr());
  b[3] = "t";
  EXPECT_NE(a.GetPtr(), b.GetPtr());
  EXPECT_EQ(a.ConstGet().m_Data[3], "s");
  EXPECT_EQ(b.ConstGet().m_Data[3], "t");
  // Untouched elements share their texts with the original.
  EXPECT_EQ(a.ConstGet().m_Data[0].GetRep(), b.ConstGet().m_Data[0].GetRep());
  // After the first write b is the sole holder, so the second write must land in the same block
  // without another copy.
  auto const* own = b.GetPtr();
  b[4] = "u";
  EXPECT_EQ(b.GetPtr(), own);
  EXPECT_EQ(a.ConstGet().m_Data[4], "s");
}

// An element whose assignment fails on request.
struct Fragile {
  // One switch for all objects, so it has to be turned off again before the next assignment that
  // should succeed. Copy construction is defaulted and does not look at it, so the exception
  // expected below comes from element assignment.
  static inline bool s_Fail = false;
  int m_Value = 0;
  Fragile() = default;
  Fragile(Fragile const&) = default;
  Fragile& operator=(Fragile const& o) {
    if (s_Fail) throw std::runtime_error("assignment failed");
    m_Value = o.m_Value;
    return *this;
  }
  bool operator==(Fragile const& o) const { return m_Value == o.m_Value; }
};

TEST(FixedArrayRep, AssignmentCopiesBeforeReleasing) {
  cow_FixedArrayRep<Fragile> target(2), source(3);
  target.m_Data[0].m_Value = 1;
  target.m_Data[1].m_Value = 2;
  Fragile::s_Fail = true;
  EXPECT_THROW(target = source, std::runtime_error);
  Fragile::s_Fail = false;
  // Had the old elements been released before the copy was complete, the reads here would touch
  // freed storage.
  ASSERT_EQ(target.m_Size, 2);  // unchanged and still readable
  EXPECT_EQ(target.m_Data[1].m_Value, 2);
  source.m_Data[2].m_Value = 9;
  target = source;
  EXPECT_EQ(target.m_Size, 3);
  EXPECT_EQ(target.m_Data[2].m_Value, 9);
  // Going through a reference keeps compilers from warning about a plain self-assignment.
  auto& same = target;
  target = same;
  EXPECT_TRUE(target == source);

  cow_2DArrayRep<int> grid(2, 2), other(1, 3);
  for (int k = 0; k < 3; ++k) other.m_Data[k] = k;
  grid = other;
  EXPECT_EQ(grid.m_Rows, 1);
  EXPECT_EQ(grid.m_Cols, 3);
  EXPECT_EQ(grid.m_Data[2], 2);
  // Each array needs its own block, since a shared one would let a write to either change both.
  EXPECT_NE(grid.m_Data, other.m_Data);
}

TEST(ArraySizes, NegativeOrOverflowingSizesFailAsOutOfMemory) {
  EXPECT_THROW(cow_FixedArray<int>(-1, 0), std::bad_alloc);
  EXPECT_THROW(cow_FixedArray<cow_String>(-5, cow_String()), std::bad_alloc);
  EXPECT_THROW(cow_FixedArrayRep<double>{std::numeric_limits<int>::min()}, std::bad_alloc);
  EXPECT_THROW(cow_2DArray<int>(-1, 3), std::bad_alloc);
  EXPECT_THROW(cow_2DArray<float>(3, -1), std::bad_alloc);
  // The product 0 * -1 is 0, so the negative column count has to be caught by itself and not
  // through the element count.
  EXPECT_THROW(cow_2DArray<double>(0, -1), std::bad_alloc);
  // In 32 bits this product wraps to 0 and would pass for an empty array if it were not checked
  // before use.
  EXPECT_THROW(cow_2DArray<double>(1 << 16, 1 << 16), std::bad_alloc);  // 2^32 elements
  // One element more than the largest int, 2147483647.
  EXPECT_THROW(cow_2DArray<cow_String>(65536, 32768), std::bad_alloc);   // 2^31 elements
}

TEST(TwoDArray, ShapesFillAndRowMajorLayout) {
  cow_2DArray<int> const empty(0, 5);
  EXPECT_EQ(empty.NumRows(), 0);
  EXPECT_EQ(empty.NumCols(), 5);
  // An empty array keeps its dimensions but has no data block, so callers may not expect a pointer
  // from it.
  EXPECT_EQ(empty.ConstGet().m_Data, nullptr);
  cow_2DArray<double> const none(4, 0, 1.5);
  EXPECT_EQ(none.ConstGet().m_Data, nullptr);

  cow_2DArray<float> const filled(3, 4, 2.5f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(filled(i, j), 2.5f);

  cow_2DArray<int> g(3, 4, 0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) g(i, j) = 10 * i + j;
  // Row-major order puts element (i, j) at i * 4 + j. For k = 9 that is row 2, column 1, whose
  // value is 21.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(g.ConstGet().m_Data[k], 10 * (k / 4) + k % 4);
}

TEST(TwoDArray, CopiesShareUntilWrittenAndConstAccessNeverUnshares) {
  cow_2DArray<cow_String> s(2, 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s.ConstGet().m_Data[k], "");
  s(1, 0) = "text";
  cow_2DArray<cow_String> const t(s);
  // t is const, so this picks the reading operator; the next line shows that the array is still
  // shared after it.
  EXPECT_EQ(t(1, 0), "text");
  EXPECT_EQ(t.GetPtr(), s.GetPtr());
  cow_2DArray<cow_String> u(t);
  // Access through a non-const array counts as a write, so u gets its own array before the element
  // is assigned.
  u(0, 1) = "other";
  EXPECT_NE(u.GetPtr(), t.GetPtr());
  EXPECT_EQ(t(0, 1), "");
  EXPECT_EQ(u(1, 0).GetRep(), t(1, 0).GetRep());  // the copy shares the characters
  EXPECT_EQ(u.NumRows(), 2);
  EXPECT_EQ(u.NumCols(), 2);
}

}  // namespace
