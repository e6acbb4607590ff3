/*
 * Prints objects that hold persistent arrays and checks that printing neither fails nor disturbs
 * the array contents. Each array writes itself through a visitor made for its field, with the
 * printing writer behind that visitor. The elements are then read back from the array in memory,
 * since the printout is checked only for the object's header and its plain field.
 */
#include <gtest/gtest.h>

#include <string>

#include "cls/cls_ArrayPrim.h"
#include "cls/cls_SimpleArrayPrim.h"
#include "printout_support.h"

namespace {

// An object with a persistent array field, written as the host's classes
// write theirs.
template <class Array>
void WriteHolder(cls_WriteVisitor const& v, Array const& values) {
  // Fields may follow only once StartWrite has accepted the object.
  if (!v.StartWrite(kSampleId, cls_Uid())) return;
  v.Write(cls_FieldHandle("n", -1), 5);
  cls_WriteVisitor field(v, cls_FieldHandle("values", -1), nullptr, &values);
  values.DBWrite(field);
}

// The printing writer gives no agent for double: the array stays as it is.
TEST_F(PrintoutTest, ObjectHoldingADoubleArrayPrintsWithoutTheArraysElements) {
  cls_ArrayPrim<double> values;
  for (int k = 0; k < 3000; ++k) values.Append(k * 0.5);
  std::string const out = Printout(kSampleId, [&](cls_WriteVisitor const& v) { WriteHolder(v, values); });
  EXPECT_NE(out.find("<< CLASS NAME: test_Sample"), std::string::npos) << out;
  EXPECT_NE(out.find("n: 5"), std::string::npos) << out;
  // The last element is 2999 * 0.5 = 1499.5, so size and value together show that the array kept
  // its contents.
  EXPECT_EQ(values.Size(), 3000);
  EXPECT_EQ(values.ConstGet(2999), 1499.5);
  // Still without agent: AppendBlock reports.
  ::testing::internal::CaptureStderr();
  // No data is passed, so the message is due to the missing agent and not to the values.
  values.AppendBlock(nullptr, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "cls_ArrayPrim::AppendBlock: Collection must be associated with a database for this method.");
}

TEST_F(PrintoutTest, ArraysOfEveryElementTypePrintWithoutCrashing) {
  cls_ArrayPrim<int> ints;
  cls_ArrayPrim<float> floats;
  cls_ArrayPrim<bool> bools;
  cls_ArrayPrim<cow_String> texts;
  cls_SimpleArrayPrim<int> sequential(3);
  for (int k = 0; k < 5; ++k) {
    ints.Append(k);
    floats.Append(k + 0.25f);
    bools.Append(k % 2 == 0);
    texts.Append(cow_String("t"));
  }
  std::string const out = Printout(kSampleId, [&](cls_WriteVisitor const& v) {
    // Opens the object and writes n, so the arrays below follow as further fields of the same
    // object.
    WriteHolder(v, ints);
    cls_WriteVisitor f(v, cls_FieldHandle("floats", -1), nullptr, &floats);
    floats.DBWrite(f);
    cls_WriteVisitor b(v, cls_FieldHandle("bools", -1), nullptr, &bools);
    bools.DBWrite(b);
    cls_WriteVisitor t(v, cls_FieldHandle("texts", -1), nullptr, &texts);
    texts.DBWrite(t);
    cls_WriteVisitor s(v, cls_FieldHandle("sequential", -1), nullptr, &sequential);
    sequential.DBWrite(s);
  });
  EXPECT_NE(out.find("n: 5"), std::string::npos) << out;
  EXPECT_EQ(texts.ConstGet(4), cow_String("t"));
  // Index 4 was filled from 4 % 2 == 0, hence true.
  EXPECT_TRUE(bools.ConstGet(4));
}

}  // namespace
