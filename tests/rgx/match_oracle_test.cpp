// rgx_match's offsets and pair counts are those of the matcher library
// called directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcre2_oracle.h"
#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

struct OracleCase {
  char const* m_Pattern;
  char const* m_Subject;
};

// The library's result is the highest group that took part plus one, not the number of groups in
// the pattern. "(cat)|(dog)|(bird)" gives 4 on "a bird", with groups 1 and 2 unset, but 2 on
// "cat".
OracleCase const kCases[] = {
    {"cat|dog|bird", "hotdog stand"},
    {"(cat)|(dog)|(bird)", "a bird"},
    {"(cat)|(dog)|(bird)", "cat"},
    {"(a)(b)?(c)", "xacx"},
    {"(a)?(b)?(c)?", "b"},
    {"(a)(b)?", "ab a"},
    {"(a)(b)?", "a"},
    {"(x)|y", "y"},
    {"\\w+(?=!)", "hey you!"},
    {"(?<=\\$)\\d+", "cost $42"},
    {"q(?!u)", "quit qat"},
    {"^abc$", "abc"},
    {"^abc$", "abcd"},
    {"\\bword\\b", "a sword, a word"},
    {"[[:digit:]]+|[A-F]+", "zz0x1F2"},
    {"[^a-c]+", "abcdefabc"},
    {"\xc3\xa9+", "caf\xc3\xa9\xc3\xa9!"},
    {"(?i)CAF.", "a caf\xc3\xa9"},
    {"(\\d+)-(\\d+)-(\\d+)", "date 2024-01-31 end"},
    {"(a+)+b", "aaaac"},
    {"(.)\\1", "abccd"},
    {"a*?b", "aaab"},
    {"((a)|(b))+", "abab"},
    {"(?:(a)|b)*c", "abbc"},
    {"x*", ""},
    {"$", "end"},
    {"(?|(a)|(b))", "b"},
    {"(?<year>\\d{4})", "in 1999"},
};

TEST(MatchOracleTest, OffsetsAndPairCountsAgree) {
  for (OracleCase const& c : kCases) {
    SCOPED_TRACE(std::string(c.m_Pattern) + " on " + c.m_Subject);
    OracleResult const expected = OracleMatch(c.m_Pattern, c.m_Subject);
    ASSERT_EQ(expected.m_CompileError, "");
    // Any other negative result is a matcher error, and 0 would mean too few offset slots; neither
    // is a reference to compare with.
    ASSERT_TRUE(expected.m_Result > 0 || expected.m_Result == PCRE2_ERROR_NOMATCH);
    rgx_ReIterator const it = rgx_match(c.m_Pattern, c.m_Subject);
    EXPECT_EQ(it.IsMatched(), expected.m_Result > 0);
    EXPECT_EQ(it.PairCount(), expected.m_Result > 0 ? expected.m_Result : 0);
    std::vector<int> const offsets = OffsetsOf(it);
    EXPECT_EQ(offsets, expected.m_Offsets);
    std::string const subject = c.m_Subject;
    for (size_t k = 0; k < offsets.size() / 2; ++k) {
      int const s = offsets[2 * k];
      int const e = offsets[2 * k + 1];
      // An unset group has start -1, which substr would take as a huge position and throw.
      // "(a)(b)?(c)" on "xacx" gives 1,3, 1,2, -1,-1, 2,3, so group 2 must read as "".
      std::string const text = s < 0 ? "" : subject.substr(s, e - s);
      EXPECT_EQ(Bytes(it.NthString(static_cast<int32_t>(k))), text) << "group " << k;
    }
    // Without a match the offsets are empty and there is no entry 0 or 1 to read. For "hotdog
    // stand" the match is 3 to 6, so -2 gives "hot" and -1 gives " stand".
    if (it.IsMatched()) {
      EXPECT_EQ(Bytes(it.NthString(-2)), subject.substr(0, offsets[0]));
      EXPECT_EQ(Bytes(it.NthString(-1)), subject.substr(offsets[1]));
    }
  }
}

TEST(MatchOracleTest, ManyGroupsAgree) {
  // Past the first block of pairs, with groups that take no part in
  // between and after.
  for (int groups : {14, 15, 16, 17, 31, 40, 100}) {
    SCOPED_TRACE(groups);
    std::string pattern, subject;
    for (int k = 0; k < groups; ++k) {
      // The subject holds only x, so each "(y)?" stays unset. With 16 groups the last one is an
      // "(x)" and the result is 17; with 17 the last is a "(y)?" and the result is still 17.
      pattern += k % 3 == 1 ? "(y)?" : "(x)";
      if (k % 3 != 1) subject += "x";
    }
    // This group never takes part either, so the pair count has to stop short of the pattern's
    // group count in every round.
    pattern += "(z)?";
    OracleResult const expected = OracleMatch(pattern.c_str(), subject.c_str());
    ASSERT_GT(expected.m_Result, 0);
    rgx_ReIterator const it = rgx_match(pattern.c_str(), subject.c_str());
    EXPECT_EQ(it.PairCount(), expected.m_Result);
    std::vector<int> const offsets = OffsetsOf(it);
    EXPECT_EQ(offsets, expected.m_Offsets);
  }
}

}  // namespace
