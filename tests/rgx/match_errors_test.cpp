// Patterns that do not compile and subjects the matcher refuses raise
// nex_TextException on every call, through every function.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pcre2_oracle.h"
#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

// Every entry point that matches, with the pattern and subject given.
std::vector<std::pair<char const*, std::function<void()>>> Calls(cow_String const& pattern,
                                                                 cow_String const& subject) {
  return {
      {"rgx_match(char const*)", [=] { rgx_match(pattern, subject.c_str()); }},
      {"rgx_match(cow_String)", [=] { rgx_match(pattern, subject); }},
      {"rgx_split", [=] { rgx_split(pattern, subject); }},
      {"rgx_subn", [=] { rgx_subn(pattern, "r", subject, 5); }},
  };
}

TEST(MatchErrorsTest, CompileErrorText) {
  EXPECT_EQ(RaisedText([] { rgx_match("a(b", "ab"); }),
            "rgx_match: error in regex at offset 3: missing closing parenthesis");
  EXPECT_EQ(RaisedText([] { rgx_match("ab)", "ab"); }),
            "rgx_match: error in regex at offset 2: unmatched closing parenthesis");
}

TEST(MatchErrorsTest, CompileErrorsOnEveryCall) {
  char const* const patterns[] = {"a(b", "[a", "*a", "a{2,1}", "\\", "(?<n>a)(?<n>b)", "x\\k<missing>", "(?z)",
                                  "a)b(c"};
  for (char const* p : patterns) {
    SCOPED_TRACE(p);
    std::string const expected = OracleMatch(p, "").m_CompileError;
    ASSERT_FALSE(expected.empty());
    cow_String const pattern(p);
    cow_String const subject("ab");
    ArgState const ps(pattern), ss(subject);
    for (int round = 0; round < 3; ++round)
      for (auto const& [name, call] : Calls(pattern, subject)) EXPECT_EQ(RaisedText(call), expected) << name;
    ps.ExpectSame(pattern, "pattern");
    ss.ExpectSame(subject, "subject");
  }
}

TEST(MatchErrorsTest, ExecErrorText) {
  // In UTF mode a subject that is not UTF-8 is refused by the matcher.
  struct Case {
    char const* m_Pattern;
    char const* m_Subject;
  } const cases[] = {{"(*UTF)a", "\xff"}, {"(*UTF)b", "ab\xc3"}, {"(*UTF).", "\xc3\x28"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.m_Subject);
    int const result = OracleMatch(c.m_Pattern, c.m_Subject).m_Result;
    ASSERT_LT(result, -1);
    std::string const expected = "rgx_match: exec error: " + std::to_string(result);
    for (int round = 0; round < 2; ++round)
      for (auto const& [name, call] : Calls(c.m_Pattern, c.m_Subject)) EXPECT_EQ(RaisedText(call), expected) << name;
  }
}

TEST(MatchErrorsTest, ExecErrorInALaterRest) {
  // \C takes one byte even in UTF mode, so the rest after it starts inside
  // the character and is refused as a subject of its own.
  char const* const pattern = "(*UTF)\\C";
  cow_String const subject("\xc3\xa9");
  ASSERT_EQ(OracleMatch(pattern, subject.c_str()).m_Result, 1);
  int const result = OracleMatch(pattern, "\xa9").m_Result;
  ASSERT_LT(result, -1);
  std::string const expected = "rgx_match: exec error: " + std::to_string(result);
  EXPECT_EQ(RaisedText([&] { rgx_split(pattern, subject); }), expected);
  EXPECT_EQ(RaisedText([&] { rgx_subn(pattern, "r", subject, 2); }), expected);
  EXPECT_EQ(Bytes(rgx_subn(pattern, "r", subject, 1)), "r\xa9");
}

}  // namespace
