/*
 * Checks the layout and lifetime of the shared debug printer by capturing the error stream.
 * pnt_debugPrint hands out the same printer until the last pnt_finalize destroys it, so each test
 * runs between the fixture's initialise and finalise.
 */
#include <gtest/gtest.h>

#include <string>

#include "pnt/pnt_debugPrint.h"
#include "pnt/pnt_initialize.h"

namespace {

// The debug printer writes to the error stream, which the test captures.
class DebugPrinter : public ::testing::Test {
 protected:
  void SetUp() override { pnt_initialize(m_Counter); }
  void TearDown() override { pnt_finalize(m_Counter); }
  int m_Counter = 0;
};

TEST_F(DebugPrinter, DebugSectionOnTheErrorStream) {
  pnt_PrettyPrint& p = pnt_debugPrint();
  EXPECT_EQ(&p, &pnt_debugPrint());
  ::testing::internal::CaptureStderr();
  p.StartDebug("dir/source.cpp", 632);
  p << "word" << endl;
  p.EndDebug();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "dir/source.cpp.632: \n  word\n\n\n");
}

TEST_F(DebugPrinter, LinesAreSeventyEightWideAndIndentTwo) {
  pnt_PrettyPrint& p = pnt_debugPrint();
  ::testing::internal::CaptureStderr();
  // The indent of 2 leaves room for 76 of the 100 characters in a width of 78; the other 24 go on
  // the next line.
  p << pnt_PrettyPrint::Indent << std::string(100, 'x').c_str() << pnt_PrettyPrint::Unindent << endl;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "  " + std::string(76, 'x') + "\n" + std::string(24, 'x') + "\n");
}

TEST_F(DebugPrinter, FinaliseDestroysItAndTheNextCallMakesANewOne) {
  // No line end follows, so the text stays pending; neither it nor the two indents may show in the
  // new printer's output.
  pnt_debugPrint() << "pending and dropped" << pnt_PrettyPrint::Indent << pnt_PrettyPrint::Indent;
  pnt_finalize(m_Counter);
  EXPECT_EQ(m_Counter, 0);
  // Gives TearDown's finalise an initialise to match.
  pnt_initialize(m_Counter);
  EXPECT_EQ(m_Counter, 1);
  ::testing::internal::CaptureStderr();
  pnt_debugPrint() << "fresh" << endl;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "fresh\n");
}

TEST_F(DebugPrinter, OnlyTheLastFinaliseDestroysIt) {
  int other = 0;
  pnt_initialize(other);
  // SetUp's call already brought the library up, so this one leaves its counter at 0.
  EXPECT_EQ(other, 0);
  pnt_debugPrint() << "kept";
  pnt_finalize(other);
  ::testing::internal::CaptureStderr();
  pnt_debugPrint() << endl;
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kept\n");
}

}  // namespace
