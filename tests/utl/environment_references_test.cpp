// %NAME% and $NAME references in paths, through the library's environment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "scoped_environment.h"
#include "utl/utl_FilePath.h"
#include "utl/utl_HostQueries.h"

namespace {

// Gives each test its own scoped environment with a fixed working directory, so variables of the
// real process do not decide the results.
class EnvironmentReferences : public ::testing::Test {
 protected:
  EnvironmentReferences() { m_Env.SetCurrentDirectory("E:\\work"); }

  // The path name of text parsed against an absolute base, so that only the
  // expansion shows.
  std::string Expand(std::string const& text) {
    return utl_FilePath(("\\r\\" + text).c_str(), "").PathName().c_str();
  }
  ScopedEnvironment m_Env;
};

TEST_F(EnvironmentReferences, ExpandsBothFormsAndValuesInTurn) {
  m_Env.Set("A", "a1");
  m_Env.Set("B", "%A%-$A");
  m_Env.Set("EMPTY", "");
  m_Env.Set("X_1", "x");
  // References of the form %NAME% are expanded first and those of the form $NAME second, each pass
  // reading inserted values again. So %B% becomes %A%-$A, then a1-$A, then a1-a1. Unset names stay
  // as written, and a digit cannot begin a $ name.
  struct {
    char const* text;
    char const* expanded;
  } const cases[] = {
      {"%A%", "\\r\\a1"},
      {"$A", "\\r\\a1"},
      {"%B%", "\\r\\a1-a1"},
      {"$B", "\\r\\%A%-a1"},  // the %NAME% pass is over by then
      {"%EMPTY%x", "\\r\\x"},
      {"$X_1.c", "\\r\\x.c"},
      {"%NOPE%%A%", "\\r\\%NOPE%a1"},
      {"%A", "\\r\\%A"},
      {"%%A%", "\\r\\%%A%"},  // "%%" names the unset empty variable
      {"$", "\\r\\$"},
      {"a$", "\\r\\a$"},
      {"$1$A", "\\r\\$1a1"},
      {"$NOPE$A", "\\r\\$NOPEa1"},
      {"$Ab", "\\r\\$Ab"},  // the name runs over every letter
  };
  for (auto const& c : cases) EXPECT_EQ(Expand(c.text), c.expanded) << c.text;
}

TEST_F(EnvironmentReferences, SelfReferenceStopsAfterALimit) {
  m_Env.Set("SELF", "%SELF%");
  EXPECT_EQ(Expand("%SELF%"), "\\r\\%SELF%");
  m_Env.Set("LOOP", "x$LOOP");
  std::string const loop = Expand("$LOOP");
  // Each replacement adds one x, so the 256 letters count the replacements made before the
  // expansion gives up and leaves the last reference in place.
  EXPECT_EQ(loop, "\\r\\" + std::string(256, 'x') + "$LOOP");
  // A cycle through two variables.
  m_Env.Set("P", "%Q%");
  m_Env.Set("Q", "%P%");
  // The text alternates between %Q% and %P%, so ending on %P% means an even number of replacements
  // was made.
  EXPECT_EQ(Expand("%P%"), "\\r\\%P%");
  // A growing value stops once the text passes 64 KiB.
  m_Env.Set("D", std::string(1000, 'd') + "$D");
  std::string const grown = Expand("$D");
  EXPECT_GT(grown.size(), 64u * 1024);
  EXPECT_LT(grown.size(), 64u * 1024 + 1100);
  EXPECT_EQ(grown.substr(grown.size() - 2), "$D");
}

TEST_F(EnvironmentReferences, LongNamesAreNeverSet) {
  std::string const name255(255, 'N');
  std::string const name256(256, 'N');
  // Both names are given values, so only the length can explain why the one of 256 characters
  // stays unexpanded.
  m_Env.Set(name255, "v");
  m_Env.Set(name256, "w");
  EXPECT_EQ(Expand("%" + name255 + "%"), "\\r\\v");
  EXPECT_EQ(Expand("%" + name256 + "%"), "\\r\\%" + name256 + "%");
  EXPECT_EQ(Expand("$" + name256), "\\r\\$" + name256);
}

TEST_F(EnvironmentReferences, ProviderIsRestoredAfterItsScope) {
  EXPECT_STREQ(utl_getcwd().c_str(), "E:\\work");
  {
    // The inner scope takes over from the fixture's environment, and its end must hand control
    // back to that one and not to the process.
    ScopedEnvironment inner;
    inner.SetCurrentDirectory("F:\\other");
    EXPECT_STREQ(utl_getcwd().c_str(), "F:\\other");
    inner.SetCurrentDirectory(std::nullopt);
    EXPECT_STREQ(utl_getcwd().c_str(), "");
  }
  EXPECT_STREQ(utl_getcwd().c_str(), "E:\\work");
}

TEST(ScopedEnvironmentFromProcess, FallsBackToTheProcess) {
  ASSERT_EQ(setenv("PLINTOR_UTL_SEEN", "seen", 1), 0);
  {
    ScopedEnvironment env(ScopedEnvironment::e_FromProcess);
    env.Set("PLINTOR_UTL_SET", "set");
    // The dot ends the first name, so one value comes from the process and the other from the
    // scope.
    EXPECT_STREQ(utl_FilePath("\\r\\$PLINTOR_UTL_SEEN.$PLINTOR_UTL_SET", "").FileName().c_str(), "seen.set");
    env.Unset("PLINTOR_UTL_SEEN");
    EXPECT_STREQ(utl_FilePath("\\r\\$PLINTOR_UTL_SEEN", "").FileName().c_str(), "$PLINTOR_UTL_SEEN");
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // Only the lengths are compared, so a one-for-one change of separator characters does not
    // matter.
    EXPECT_EQ(std::string(utl_getcwd().c_str()).size(), std::string(buffer).size());
  }
  {
    // Without the process option the variable is invisible, although it is still set in the
    // process.
    ScopedEnvironment empty;
    EXPECT_STREQ(utl_FilePath("\\r\\$PLINTOR_UTL_SEEN", "").FileName().c_str(), "$PLINTOR_UTL_SEEN");
  }
  unsetenv("PLINTOR_UTL_SEEN");
}

}  // namespace
