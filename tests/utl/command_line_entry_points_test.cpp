/*
 * Checks the free functions that pass command line options to callers through plain buffers,
 * lengths and result pointers. SetUp fills the shared store before each test, and the tests only
 * query it. Buffers start out full of '#', so a byte written or left alone shows in the
 * comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command_line_test_support.h"
#include "utl/utl_CmdLineArgFormatException.h"
#include "utl/utl_CommandLineEntryPoints.h"

namespace {

class CommandLineEntryPoints : public CommandLineTest {
 protected:
  // The option after "-bare" starts with a dash, so "bare" is present with an empty value.
  void SetUp() override {
    CommandLineTest::SetUp();
    SetUpCommandLine({"program", "-five", "abcde", "-bare", "-n", "42", "-bad", "4x"});
  }
};

TEST_F(CommandLineEntryPoints, StringCPadsWithBlanksOrLeavesABufferTooSmallUntouched) {
  char buffer[9] = "########";
  EXPECT_EQ(utl_CommandLineStringC("five", buffer, 8), 5);
  EXPECT_STREQ(buffer, "abcde   ");

  std::memcpy(buffer, "########", 8);
  EXPECT_EQ(utl_CommandLineStringC("five", buffer, 4), 0);
  EXPECT_STREQ(buffer, "########");
  // Five bytes are enough because no NUL is written; the rest keeps its '#'.
  EXPECT_EQ(utl_CommandLineStringC("five", buffer, 5), 5);
  EXPECT_STREQ(buffer, "abcde###");

  std::memcpy(buffer, "########", 8);
  EXPECT_EQ(utl_CommandLineStringC("missing", buffer, 8), 0);
  EXPECT_STREQ(buffer, "########");
  // The result is 0 as for a missing option, but the buffer is blanked.
  EXPECT_EQ(utl_CommandLineStringC("bare", buffer, 8), 0);
  EXPECT_STREQ(buffer, "        ");
}

TEST_F(CommandLineEntryPoints, GetArgsCopiesTheValueAndItsNulOnlyWhenBothFit) {
  char buffer[9] = "########";
  // Six bytes hold the five characters and the NUL.
  EXPECT_EQ(utl_getArgs("five", buffer, 6), 5);
  EXPECT_STREQ(buffer, "abcde");

  std::memcpy(buffer, "########", 8);
  EXPECT_EQ(utl_getArgs("five", buffer, 5), 0);
  EXPECT_STREQ(buffer, "########");
  EXPECT_EQ(utl_getArgs("missing", buffer, 8), 0);
  EXPECT_STREQ(buffer, "########");
  EXPECT_EQ(utl_getArgs("bare", buffer, 0), 0);
  EXPECT_STREQ(buffer, "########");
  EXPECT_EQ(utl_getArgs("bare", buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(CommandLineEntryPoints, BlankPaddedNamesFindTheirOptions) {
  char const name16[] = "  five          ";
  ASSERT_EQ(std::strlen(name16), 16u);
  int result = -1;
  UTL_COMMANDLINEISMEMBER(name16, &result, 16);
  // Here 0 means present and 1 absent.
  EXPECT_EQ(result, 0);
  utl_commandlineismember_("nothing         ", &result, 16);
  EXPECT_EQ(result, 1);
  // The length counts, not a terminator: "fivex" cut to 4 is "five".
  UTL_COMMANDLINEISMEMBER("fivex", &result, 4);
  EXPECT_EQ(result, 0);

  UTL_COMMANDLINEINTEGER("n   ", &result, 4);
  EXPECT_EQ(result, 42);
  result = -1;
  utl_commandlineinteger_("missing ", &result, 8);
  EXPECT_EQ(result, 0);
  EXPECT_THROW(UTL_COMMANDLINEINTEGER("bad", &result, 3), utl_CmdLineArgFormatException);

  char buffer[9] = "########";
  // The trailing lengths are the name's, 6, and the buffer's, 8.
  UTL_COMMANDLINESTRING("five  ", buffer, &result, 6, 8);
  EXPECT_EQ(result, 5);
  EXPECT_STREQ(buffer, "abcde   ");
  std::memcpy(buffer, "########", 8);
  utl_commandlinestring_(" five", buffer, &result, 5, 3);
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(buffer, "########");
}

}  // namespace
