// What rgx_match returns: the matched flag, the pairs and the group texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

// The letters a to t make 20 groups, which with the whole match come to 21 pairs.
std::string TwentyGroups() {
  std::string p;
  for (char c = 'a'; c <= 't'; ++c) p += std::string("(") + c + ")";
  return p;
}

// The subject is "x" followed by the 20 letters, so the whole match is 1 to 21 and group k is the
// single byte from k to k + 1: group 1 is 1,2 and group 20 is 20,21.
std::vector<int> TwentyGroupOffsets() {
  std::vector<int> out = {1, 21};
  for (int k = 1; k <= 20; ++k) {
    out.push_back(k);
    out.push_back(k + 1);
  }
  return out;
}

// The offsets are a flat list of start and end, the whole match first, with -1,-1 for an unset
// group and nothing at all for no match. In the texts, 0 is the whole match, a positive number a
// group, -1 the text after the match and -2 the text before it.
struct MatchCase {
  char const* m_Name;
  std::string m_Pattern;
  std::string m_Subject;  // may hold a NUL
  bool m_Matched;
  std::vector<int> m_Offsets;
  std::vector<std::pair<int, char const*>> m_Texts;  // NthString(n) -> text
};

// NthString gives "" both for an unset group and for a number out of range, so only the offsets
// tell them apart: "(a)|(b)" lists two pairs on "a" but three on "b". Subjects with a NUL are
// built with an explicit length, since a plain literal would end at the NUL.
std::vector<MatchCase> const& Cases() {
  static std::vector<MatchCase> const cases = {
      {"no match", "x", "abc", false, {}, {{-2, ""}, {-1, ""}, {0, ""}, {5, ""}}},
      {"optional middle group left out",
       "(a)(b)?(c)",
       "ac",
       true,
       {0, 2, 0, 1, -1, -1, 1, 2},
       {{0, "ac"}, {1, "a"}, {2, ""}, {3, "c"}, {4, ""}}},
      {"one letter in the middle",
       "b",
       "abc",
       true,
       {1, 2},
       {{-2, "a"}, {-1, "c"}, {0, "b"}, {1, ""}, {-3, ""}, {INT_MIN, ""}, {INT_MAX, ""}}},
      {"empty pattern", "", "abc", true, {0, 0}, {{-2, ""}, {-1, "abc"}, {0, ""}, {1, ""}}},
      {"empty pattern, empty subject", "", "", true, {0, 0}, {{-2, ""}, {-1, ""}, {0, ""}}},
      {"twenty groups",
       TwentyGroups(),
       "xabcdefghijklmnopqrst",
       true,
       TwentyGroupOffsets(),
       {{-2, "x"}, {0, "abcdefghijklmnopqrst"}, {1, "a"}, {15, "o"}, {16, "p"}, {20, "t"}, {21, ""}}},
      {"subject cut at its NUL", "b.*", std::string("ab\0bc", 5), true, {1, 2}, {{0, "b"}, {-1, ""}, {-2, "a"}}},
      {"text after the NUL is not seen", "c", std::string("ab\0c", 4), false, {}, {{0, ""}}},
      {"$ at the NUL", "^ab$", std::string("ab\0cd", 5), true, {0, 2}, {{0, "ab"}, {-1, ""}}},
      {"a group that matched empty", "a(x*)b", "ab", true, {0, 2, 1, 1}, {{0, "ab"}, {1, ""}}},
      {"last alternative's group not listed", "(a)|(b)", "a", true, {0, 1, 0, 1}, {{1, "a"}, {2, ""}}},
      {"unset group below a set one", "(a)|(b)", "b", true, {0, 1, -1, -1, 0, 1}, {{1, ""}, {2, "b"}}},
      {"leftmost longest run", "o+", "foo boo", true, {1, 3}, {{-2, "f"}, {0, "oo"}, {-1, " boo"}}},
      {"match at the end", "c$", "abc", true, {2, 3}, {{-2, "ab"}, {-1, ""}}},
  };
  return cases;
}

void Check(MatchCase const& c, rgx_ReIterator const& it) {
  EXPECT_EQ(it.IsMatched(), c.m_Matched);
  // Two offsets make one pair, so an empty list stands for a count of 0.
  EXPECT_EQ(it.PairCount(), static_cast<int32_t>(c.m_Offsets.size() / 2));
  EXPECT_EQ(OffsetsOf(it), c.m_Offsets);
  for (auto const& [n, text] : c.m_Texts) EXPECT_EQ(Bytes(it.NthString(n)), text) << "NthString(" << n << ")";
}

TEST(MatchResultsTest, CasesInBothForms) {
  for (MatchCase const& c : Cases()) {
    SCOPED_TRACE(c.m_Name);
    cow_String const pattern = Text(c.m_Pattern);
    cow_String const subject = Text(c.m_Subject);
    {
      SCOPED_TRACE("cow_String subject");
      Check(c, rgx_match(pattern, subject));
    }
    {
      SCOPED_TRACE("char const* subject");
      // c_str() ends at the first NUL for its reader, so the same expectations hold for both forms
      // only if the cow_String form stops there too: "ab\0bc" is matched as "ab", and the text
      // after "b" is "".
      Check(c, rgx_match(pattern, c.m_Subject.c_str()));
    }
  }
}

TEST(MatchResultsTest, ArgumentsUnchanged) {
  for (MatchCase const& c : Cases()) {
    SCOPED_TRACE(c.m_Name);
    cow_String const pattern = Text(c.m_Pattern);
    cow_String const subject = Text(c.m_Subject);
    cow_String const keep = subject;  // a second share
    // The counts are taken after keep is made, so they include its share; taken earlier, the
    // checks at the end would be off by one.
    ArgState const p(pattern), s(subject);
    {
      // The iterator lives only in this block. If the count was 2, a shared match must make it 3
      // here, and the checks after the block require 2 again.
      rgx_ReIterator it = rgx_match(pattern, subject);
      // A match shares a subject without NUL; one with a NUL leaves the
      // iterator a copy of the text before it, and no match holds nothing.
      bool const shared = c.m_Matched && c.m_Subject.find('\0') == std::string::npos && s.m_Shares > 0;
      // A subject that reports no shares at all is expected to stay at 0 even when it matches.
      EXPECT_EQ(subject.GetRefCount(), s.m_Shares + (shared ? 1 : 0));
    }
    p.ExpectSame(pattern, "pattern");
    s.ExpectSame(subject, "subject");
  }
}

TEST(MatchResultsTest, WritingTheSubjectLeavesTheSharedMatchAlone) {
  cow_String subject("xaby");
  rgx_ReIterator const it = rgx_match("a(b)", subject);
  // The new text has the same length as the old, so a write into the shared bytes would show in
  // each read below without any offset going out of range.
  subject.replace(0, 4, "QRST");
  subject.append("!");
  EXPECT_EQ(Bytes(subject), "QRST!");
  EXPECT_EQ(Bytes(it.NthString(-2)), "x");
  EXPECT_EQ(Bytes(it.NthString(0)), "ab");
  EXPECT_EQ(Bytes(it.NthString(1)), "b");
  EXPECT_EQ(Bytes(it.NthString(-1)), "y");
}

// A failed match must not be told apart from a default-constructed iterator: the numbers cover the
// text before and after, the whole match, groups and one value below the valid range.
TEST(MatchResultsTest, NoMatchIsTheEmptyIterator) {
  rgx_ReIterator const none = rgx_match("z+", "abc");
  rgx_ReIterator const fresh;
  for (rgx_ReIterator const* it : {&none, &fresh}) {
    EXPECT_FALSE(it->IsMatched());
    EXPECT_EQ(it->PairCount(), 0);
    EXPECT_TRUE(it->IsDone());
    for (int n : {-3, -2, -1, 0, 1, 5}) EXPECT_TRUE(it->NthString(n).IsEmpty()) << n;
  }
}

TEST(MatchResultsTest, NullSubjectReadsEmpty) {
  // The cast makes this the char const* form. The null is matched as an empty text, so "^$"
  // succeeds at 0,0, while "a" simply finds no match and raises nothing.
  rgx_ReIterator const it = rgx_match("^$", static_cast<char const*>(nullptr));
  EXPECT_TRUE(it.IsMatched());
  EXPECT_EQ(OffsetsOf(it), (std::vector<int>{0, 0}));
  EXPECT_FALSE(rgx_match("a", static_cast<char const*>(nullptr)).IsMatched());
}

TEST(MatchResultsTest, PatternIsItsTextUpToTheNul) {
  // The pattern is four bytes long but only "b" counts; with the NUL and "zz" included it could
  // not match "abc".
  cow_String const pattern("b\0zz", 4);
  rgx_ReIterator const it = rgx_match(pattern, "abc");
  ASSERT_TRUE(it.IsMatched());
  EXPECT_EQ(OffsetsOf(it), (std::vector<int>{1, 2}));
}

TEST(MatchResultsTest, OffsetsAreBytes) {
  // Without a UTF option each byte of "é" is a character of its own.
  rgx_ReIterator const it = rgx_match("f(.)", "caf\xc3\xa9!");
  ASSERT_TRUE(it.IsMatched());
  // The bytes of "é" sit at 3 and 4. The dot takes just the first, so the whole match is 2 to 4,
  // group 1 is 3 to 4, and the second byte opens the text after the match.
  EXPECT_EQ(OffsetsOf(it), (std::vector<int>{2, 4, 3, 4}));
  EXPECT_EQ(Bytes(it.NthString(1)), "\xc3");
  EXPECT_EQ(Bytes(it.NthString(-1)), "\xa9!");
}

}  // namespace
