/*
 * Checks what the two-dimensional array adds to cls_ArrayPrim: a row length that turns row and
 * column into one flat index, its own names in messages, its own type codes, and assignment that
 * carries the row length along. The flat index alone decides whether an access is in range, so a
 * column may run past its row. Storage is the fake list of the fixture, whose agent calls are
 * compared in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "array_support.h"
#include "cls/cls_2dArrayPrim.h"

namespace {

typedef ArrayStoreTest Array2d;

TEST_F(Array2d, RowLengthOneAddsTheIndices) {
  cls_2dArrayPrim<float> a;
  EXPECT_EQ(a.NCols(), 1);
  for (int k = 0; k < 30; ++k) a.Append(static_cast<float>(k));
  EXPECT_EQ(a.Get(3, 4), 7.0f);
  EXPECT_EQ(&a.Get(3, 4), &a.cls_ArrayPrim<float>::Get(7));
}

TEST_F(Array2d, FlatIndexIsRowTimesRowLengthPlusColumn) {
  cls_2dArrayPrim<double> a;
  for (int k = 0; k < 30; ++k) a.Append(k);
  EXPECT_FALSE(a.SetNCols(0));
  EXPECT_FALSE(a.SetNCols(-4));
  EXPECT_EQ(a.NCols(), 1);
  ASSERT_TRUE(a.SetNCols(10));
  // 2 * 10 + 3 = 23, and each element holds its own flat index. Below, column 25 of row 0 is the
  // same place as row 2, column 5.
  EXPECT_EQ(a.ConstGet(2, 3), 23.0);
  EXPECT_EQ(&a.Get(0, 25), &a.Get(2, 5));
  // The copy keeps the row length; the read constructor does not.
  cls_2dArrayPrim<double> copy(a);
  EXPECT_EQ(copy.NCols(), 10);
  cls_2dArrayPrim<double> assigned;
  assigned = a;
  EXPECT_EQ(assigned.ConstGet(1, 2), 12.0);
}

TEST_F(Array2d, OnlyTheFlatIndexIsRangeTestedIn64Bits) {
  cls_2dArrayPrim<float> a;
  for (int k = 0; k < 10; ++k) a.Append(static_cast<float>(k));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(a.Get(1, -1), 0.0f);   // flat 0
  EXPECT_EQ(a.Get(0, 10), 0.0f);   // flat 10 = Size(): the place behind the last
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");
  ASSERT_TRUE(a.SetNCols(1 << 20));
  ::testing::internal::CaptureStderr();
  a.Get(4096, 0) = 5.0f;  // 2^32 in 32 bits would wrap to index 0
  // Flat index -1 is out of range too. The result reads 0 although 5 was just written through the
  // reference Get gave out for its bad index.
  float const& low = a.ConstGet(0, -1);
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "In cls_2dArrayPrim::Get() Index out of range.In cls_2dArrayPrim::ConstGet() Index out of range.");
  EXPECT_EQ(low, 0.0f);
  // With a 32-bit product, the 5 would have ended up here.
  EXPECT_EQ(a.ConstGet(0, 0), 0.0f);
}

TEST_F(Array2d, MessagesNameTheTwoDimensionalClass) {
  StoreList<double>(3000);
  std::unique_ptr<cls_ReadVisitor> v(NewReader());
  cls_2dArrayPrim<double> a(*v);
  v.reset();
  a.Detach();
  double const values[1] = {1.0};
  ::testing::internal::CaptureStderr();
  // Index 2500 is in the second block, which was not loaded before Detach, so answering it would
  // need the agent.
  a.ConstGet(0, 2500);
  a.AppendBlock(values, 1);
  a.Append(2.0);  // into the zeroed block the read put in memory
  std::string const err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "In cls_2dArrayPrim::GetBuffer() Missing agent."
            "cls_2dArrayPrim::AppendBlock: Collection must be associated with a database for this method.");
  EXPECT_EQ(a.Size(), 3001);
}

TEST_F(Array2d, WritesUnderTheTwoDimensionalTypeCodes) {
  cls_2dArrayPrim<float> f;
  f.Append(1.5f);
  WriteAsField(f);
  cls_2dArrayPrim<double> d;
  WriteAsField(d);
  EXPECT_EQ(CheckedTypes(), (std::vector<int>{83, 82}));
  EXPECT_EQ(f.DynTypeId(), 0x230001u);
}

TEST_F(Array2d, AssignmentGivesUpTheLastShareOfTheOldAgent) {
  StoreList<float>(4);
  fake_AgentListPrim<float>* oldAgent = nullptr;
  fake_AgentListPrim<float>* newAgent = nullptr;
  std::unique_ptr<cls_ReadVisitor> v(NewReader(oldAgent));
  cls_2dArrayPrim<float> a(*v);
  v.reset(NewReader(newAgent));
  cls_2dArrayPrim<float> b(*v);
  v.reset();
  ASSERT_TRUE(b.SetNCols(2));
  a.Get(0, 1) = 9.0f;
  AgentCalls();
  // a holds the last share of la2, so its changed block is written and la2 deleted before a joins
  // la4. b has loaded nothing yet, which is why the 9 written by la2 can be read through la4
  // afterwards.
  a = b;
  EXPECT_EQ(AgentCalls(), (Calls{"la2.Detach", "la2.WriteBlock(0, 4)", "la2.EndFlush", "la2.~", "la4.Attach",
                                 "la4.SetOwner"}));
  EXPECT_EQ(newAgent->m_Owner, &a);
  EXPECT_EQ(newAgent->m_Attached, 2);
  EXPECT_EQ(a.NCols(), 2);
  EXPECT_EQ(a.ConstGet(0, 1), 9.0f);  // written back to the list both agents keep
}

}  // namespace
