#include <gtest/gtest.h>

#include "command_line_test_support.h"
#include "utl/utl_FilePath.h"
#include "utl/utl_Version.h"
#include "utl/utl_initialize.h"

namespace {

// The test program's library start-up holds one use of the pair; the test
// gives it back for its run and takes it again at the end.
TEST(UtlFacilityPair, OnlyTheOutermostFinaliseDestroysTheStore) {
  int outer = 0;
  utl_finalize(outer);
  ASSERT_EQ(outer, -1);

  int counter = 0;
  utl_initialize(counter);
  utl_initialize(counter);
  EXPECT_EQ(counter, 1);
  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  SetUpCommandLine({"program", "-a", "1"});

  utl_finalize(counter);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(utl_CommandLine::Instance().Size(), 3);
  EXPECT_TRUE(utl_CommandLine::Instance().IsMember("a"));

  utl_finalize(counter);
  EXPECT_EQ(counter, 0);
  // A fresh store: empty.
  EXPECT_EQ(utl_CommandLine::Instance().Size(), 0);
  EXPECT_FALSE(utl_CommandLine::Instance().IsMember("a"));

  utl_initialize(outer);
  EXPECT_EQ(outer, 0);
}

TEST(UtlFacilityPair, TheOutermostFinaliseResetsTheVersionRecord) {
  int outer = 0;
  utl_finalize(outer);
  int counter = 0;
  utl_initialize(counter);
  utl_Version::Instance().SetExecutableName(utl_FilePath("FNMzelK.exe", ""));
  utl_finalize(counter);
  EXPECT_EQ(std::string(utl_Version::Instance().ExecutableName().c_str()), "");
  utl_initialize(outer);
}

}  // namespace
