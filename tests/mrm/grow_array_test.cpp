/*
 * Tests the growable array with three element types: pointers, ints, and a class that owns heap
 * storage and counts its live objects. The typed tests run the same growth, removal, assignment
 * and copy rules on each type, and the fixtures check after each test that no counted element is
 * left alive. Further tests cover appending an array's own element, comparison by value and,
 * depending on build flags, index assertions and failed allocations.
 */
#include <gtest/gtest.h>

#include <new>

#include "allocation_failure.h"
#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Label.h"

namespace {

// An element that owns storage, as the pool-use records do, and counts its
// lives: every construction must meet exactly one destruction.
struct Counted {
  // Up by one in each constructor and down by one in the destructor. A positive rest means an
  // element was never destroyed, a negative one that an element was destroyed twice.
  static int s_Live;
  static int s_Constructed;

  // The allocation comes before the count: if it throws, no destructor will run for this object,
  // so it must not have been counted.
  Counted() : m_Value(new int(0)) { Born(); }
  explicit Counted(int v) : m_Value(new int(v)) { Born(); }
  Counted(Counted const& o) : m_Value(new int(*o.m_Value)) { Born(); }
  // The source loses its value but is still alive and must still be destroyed, so the new object
  // is counted as one more. A moved-from element must not be read or compared, since both would
  // follow a null pointer.
  Counted(Counted&& o) noexcept : m_Value(o.m_Value) {
    o.m_Value = nullptr;
    Born();
  }
  Counted& operator=(Counted const& o) {
    // Copying before deleting keeps the old value when the allocation throws, and lets an element
    // be assigned to itself.
    int* fresh = new int(*o.m_Value);
    delete m_Value;
    m_Value = fresh;
    return *this;
  }
  Counted& operator=(Counted&& o) noexcept {
    // The old value passes to the source and is freed with it. Nothing is allocated, as noexcept
    // requires.
    std::swap(m_Value, o.m_Value);
    return *this;
  }
  ~Counted() {
    delete m_Value;
    --s_Live;
  }
  bool operator==(Counted const& o) const { return *m_Value == *o.m_Value; }
  int Value() const { return *m_Value; }

 private:
  static void Born() {
    ++s_Live;
    ++s_Constructed;
  }
  int* m_Value;
};

int Counted::s_Live = 0;
int Counted::s_Constructed = 0;

class GrowArrayTest : public ::testing::Test {
 protected:
  // Starts from zero so that a miscount in an earlier test does not spread to this one.
  void SetUp() override { Counted::s_Live = 0; }
  // Arrays local to the test body are gone by now, so the count must be back at zero.
  void TearDown() override { EXPECT_EQ(Counted::s_Live, 0) << "an element was not destroyed exactly once"; }
};

// The growth rules hold alike for plain words and for owning elements.
template <class T>
T Make(int i) {
  return T(i);
}
template <>
void* Make<void*>(int i) {
  // Gives a distinct pointer value for each number; it is only compared and never followed.
  return reinterpret_cast<void*>(uintptr_t(i) * 8);
}

template <class T>
class GrowthTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(Counted::s_Live, 0); }
};
using ElementTypes = ::testing::Types<void*, int, Counted>;
TYPED_TEST_SUITE(GrowthTest, ElementTypes);

TYPED_TEST(GrowthTest, DoublesFromSixteen) {
  mrm_GrowArray<TypeParam> a;
  EXPECT_EQ(a.Capacity(), 0);
  // The smallest storage is 16 elements, even when only 3 are asked for.
  a.Reserve(3);
  EXPECT_EQ(a.Capacity(), 16);
  for (int i = 0; i < 16; ++i) a.Append(Make<TypeParam>(i));
  EXPECT_EQ(a.Capacity(), 16);
  // The seventeenth element no longer fits and doubles the storage to 32.
  a.Append(Make<TypeParam>(16));
  EXPECT_EQ(a.Capacity(), 32);
  ASSERT_EQ(a.Count(), 17);
  for (int i = 0; i < 17; ++i) EXPECT_TRUE(a.At(i) == Make<TypeParam>(i)) << i;
}

TYPED_TEST(GrowthTest, SetCountAndRemoval) {
  mrm_GrowArray<TypeParam> a;
  a.SetCount(5);
  EXPECT_EQ(a.Count(), 5);
  EXPECT_EQ(a.Capacity(), 16);
  a.SetCount(0);
  for (int i = 0; i < 4; ++i) a.Append(Make<TypeParam>(i));
  a.RemoveAt(3);  // the last: only the count drops
  ASSERT_EQ(a.Count(), 3);
  EXPECT_TRUE(a.At(2) == Make<TypeParam>(2));
  // Removal keeps the order: 0, 1, 2 becomes 1, 2.
  a.RemoveAt(0);
  ASSERT_EQ(a.Count(), 2);
  EXPECT_TRUE(a.At(0) == Make<TypeParam>(1));
  EXPECT_TRUE(a.Last() == Make<TypeParam>(2));
  a.RemoveLast();
  EXPECT_EQ(a.Count(), 1);
  // Emptying the array keeps its storage, so the capacity is still 16.
  a.Truncate(0);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.Capacity(), 16);
}

TYPED_TEST(GrowthTest, AssignmentTakesTheSourcesCountAsCapacityWhenItDoesNotFit) {
  mrm_GrowArray<TypeParam> source;
  for (int i = 0; i < 20; ++i) source.Append(Make<TypeParam>(i));
  mrm_GrowArray<TypeParam> target;
  target.Reserve(16);
  target.Append(Make<TypeParam>(99));
  // 20 elements do not fit in 16, and assignment allocates exactly 20 instead of doubling to 32.
  target = source;
  EXPECT_EQ(target.Count(), 20);
  EXPECT_EQ(target.Capacity(), 20);
  EXPECT_TRUE(target == source);
  // Appending doubles from whatever the capacity is, here from 20 to 40.
  target.Append(Make<TypeParam>(20));
  EXPECT_EQ(target.Capacity(), 40);

  mrm_GrowArray<TypeParam> three;
  for (int i = 0; i < 3; ++i) three.Append(Make<TypeParam>(i));
  mrm_GrowArray<TypeParam> empty;
  empty = three;
  EXPECT_EQ(empty.Count(), 3);
  EXPECT_EQ(empty.Capacity(), 3);
  // Doubling 3 would give 6, which is below the minimum of 16, so the minimum applies.
  empty.Append(Make<TypeParam>(3));
  EXPECT_EQ(empty.Capacity(), 16);

  // A source that fits keeps the target's storage.
  target = three;
  EXPECT_EQ(target.Capacity(), 40);
  EXPECT_TRUE(target == three);
  target = target;
  EXPECT_EQ(target.Count(), 3);
  mrm_GrowArray<TypeParam> copy(target);
  EXPECT_TRUE(copy == target);
  // The copy has storage of its own, so this append must not show in target.
  copy.Append(Make<TypeParam>(7));
  EXPECT_FALSE(copy == target);
}

TYPED_TEST(GrowthTest, FillAssignAndCopyOut) {
  mrm_GrowArray<TypeParam> a;
  a.Append(Make<TypeParam>(1));
  // The 4 is the count to reach, not the number to add: element 0 stays and three nines follow.
  a.Fill(4, Make<TypeParam>(9));
  ASSERT_EQ(a.Count(), 4);
  EXPECT_TRUE(a.At(0) == Make<TypeParam>(1));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(a.At(i) == Make<TypeParam>(9));
  TypeParam source[3] = {Make<TypeParam>(5), Make<TypeParam>(6), Make<TypeParam>(7)};
  a.Assign(3, source);
  TypeParam out[3] = {Make<TypeParam>(0), Make<TypeParam>(0), Make<TypeParam>(0)};
  // CopyOut writes the count here, so the starting value does not matter to it. The caller has to
  // provide room for all elements.
  int n = -1;
  a.CopyOut(n, out);
  EXPECT_EQ(n, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(out[i] == source[i]);
}

TEST_F(GrowArrayTest, AppendingAnOwnElementSurvivesTheGrowth) {
  mrm_GrowArray<Counted> a;
  for (int i = 0; i < 16; ++i) a.Append(Counted(i));
  // The array is full, so this append replaces the storage its own argument refers to. The value
  // has to be taken over before the old storage goes.
  a.Append(a.At(3));
  EXPECT_EQ(a.Capacity(), 32);
  EXPECT_EQ(a.Last().Value(), 3);
  mrm_GrowArray<int> words;
  for (int i = 0; i < 16; ++i) words.Append(i + 100);
  words.Append(words.At(0));
  EXPECT_EQ(words.Last(), 100);
}

TEST_F(GrowArrayTest, LabelsAndCapacitiesCompareByValue) {
  mrm_GrowArray<mrm_Capacity> a, b;
  a.Append(mrm_Capacity().SetLoHi(1, 2));
  b.Append(mrm_Capacity().SetLoHi(1, 2));
  EXPECT_TRUE(a == b);
  // At gives access to the element itself, so this changes b in place.
  b.At(0).SetUnlimited();
  EXPECT_FALSE(a == b);
  mrm_GrowArray<mrm_Label> la, lb;
  int words[4] = {3, 0, 0, 1};
  mrm_Label l;
  l.ReadFrom(words);
  la.Append(l);
  lb.Append(mrm_Label());
  EXPECT_FALSE(la == lb);
  lb.At(0) = l;
  EXPECT_TRUE(la == lb);
}

#ifndef NDEBUG
// Indexes out of range are caught where assertions are on.
TEST(GrowArrayDeathTest, IndexOutOfRangeIsCaught) {
  mrm_GrowArray<int> a;
  // Leaves index 1 inside the allocated storage but beyond the count, which shows that the check
  // goes by count and not by capacity.
  a.Reserve(16);
  a.Append(1);
  EXPECT_DEATH(a.At(1), "");
  EXPECT_DEATH(a.At(-1), "");
  EXPECT_DEATH(a.RemoveAt(1), "");
  mrm_GrowArray<int> empty;
  EXPECT_DEATH(empty.Last(), "");
}
#endif  // NDEBUG

#ifdef PLINTOR_TEST_HOOKS
// A failed allocation leaves the array as it was, and leaks nothing.
TEST_F(GrowArrayTest, FailedGrowthOrCopyLeavesTheArray) {
  mrm_GrowArray<Counted> a;
  for (int i = 0; i < 16; ++i) a.Append(Counted(i));
  mrm_GrowArray<Counted> const before(a);
  mrm_GrowArray<Counted> source;
  // Apart from element 0 these values differ from those in a and b, so a half-done assignment
  // would show in the comparison.
  for (int i = 0; i < 20; ++i) source.Append(Counted(-i));
  auto unchanged = [&] {
    EXPECT_TRUE(a == before);
    EXPECT_EQ(a.Capacity(), 16);
  };
  // The action is repeated with one allocation after another failing until it succeeds, and the
  // second function checks the state after each failure. Appending to a full array has to allocate
  // new storage.
  AllocationFailureWalk walk = FailEachAllocation([&] { a.Append(Counted(16)); }, unchanged);
  EXPECT_GE(walk.failures, 1);
  // Drops the element added by the final, successful run. The capacity stays at 32, which is what
  // the next check expects.
  a.Truncate(16);
  walk = FailEachAllocation([&] { a.Reserve(40); },
                            [&] {
                              EXPECT_TRUE(a == before);
                              EXPECT_EQ(a.Capacity(), 32);
                            });
  EXPECT_GE(walk.failures, 1);
  mrm_GrowArray<Counted> b(before);
  // With room for 64, the 20 elements of source fit, but copying each one still allocates. A
  // failure halfway must leave b's 16 elements intact.
  b.Reserve(64);
  walk = FailEachAllocation([&] { b = source; },
                            [&] {
                              EXPECT_TRUE(b == before);
                              EXPECT_EQ(b.Capacity(), 64);
                            });
  EXPECT_GE(walk.failures, 1);
  EXPECT_TRUE(b == source);
}
#endif  // PLINTOR_TEST_HOOKS

}  // namespace
