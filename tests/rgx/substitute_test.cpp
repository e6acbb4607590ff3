// rgx_subn replaces up to count matches with the replacement expanded once
// against the first match.
#include <gtest/gtest.h>

#include <string>

#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

// Subject and result are std::string so that they can hold a NUL; pattern and replacement end at
// their first one.
struct SubnCase {
  char const* m_Name;
  char const* m_Pattern;
  char const* m_Replacement;
  std::string m_Subject;
  int m_Count;
  std::string m_Result;
};

// Several results follow from matching each rest anew. ".*" on "abc" takes all three letters, then
// matches the empty rest once more, giving "XX". "(?=b)" on "aab" matches empty before the "b",
// and again at the front of the rest "b", giving "aaXXb". "^a" on "aaba" succeeds twice and ends
// at the rest "ba". In the NUL case only the text before the NUL is searched, yet the bytes from
// the NUL on are still in the result, so its second "b" stays.
SubnCase const kCases[] = {
    {"count 0", "a", "X", "aaa", 0, "aaa"},
    {"count -1", "a", "X", "aaa", -1, "aaa"},
    {"no match", "z", "X", "aaa", 5, "aaa"},
    {"empty subject, no match", "a", "X", "", 5, ""},
    {"empty pattern on two letters", "", "R", "ab", 10, "RaRbR"},
    {"empty pattern, count 2", "", "R", "ab", 2, "RaRb"},
    {"empty pattern, empty subject", "", "R", "", 10, "R"},
    {"$1 expanded once", "([0-9])", "$1", "x1y2z", 10, "x1y1z"},
    {"^ matches each rest", "^a", "X", "aaab", 3, "XXXb"},
    {"^ with count 2", "^a", "X", "aaab", 2, "XXab"},
    {"^ stops at the first miss", "^a", "X", "aaba", 10, "XXba"},
    {"$x kept literally", "b", "$x", "abc", 1, "a$xc"},
    {"$0 kept literally", "b", "$0", "abc", 1, "a$0c"},
    {"$ at the end kept", "b", "x$", "abc", 1, "ax$c"},
    {"$10 is group 1 then 0", "(b)", "<$10>", "abc", 1, "a<b0>c"},
    {"$12 is group 12", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "<$12>", "abcdefghijkl!", 1, "<l>!"},
    {"$& the whole match", "b+", "[$&]", "abbc", 1, "a[bb]c"},
    {"$' the text after", "b", "[$']", "abcd", 1, "a[cd]cd"},
    {"$` the text before", "c", "[$`]", "abcd", 1, "ab[ab]d"},
    {"references of the first match only", "(\\d)", "[$`$1]", "a1b2", 10, "a[a1]b[a1]"},
    {"unset group gives empty", "(a)|(b)", "<$2>", "a", 1, "<>"},
    {"missing group gives empty", "(a)", "<$9>", "a", 1, "<>"},
    {"huge group number gives empty", "(a)", "<$99999999999>", "a", 1, "<>"},
    {"$$1", "(a)", "$$1", "a", 1, "$a"},
    {"mixed references", "(\\w+)@(\\w+)", "$2 at $1 ($&)", "mail bob@home now", 1, "mail home at bob (bob@home) now"},
    {"no references used unchanged", "o", "0", "foo", 10, "f00"},
    {"count below the matches", "o", "0", "fooo", 2, "f00o"},
    {"replacement empty", "o+", "", "foo bar boo", 10, "f bar b"},
    {"match at the end", "c$", "X", "abc", 10, "abX"},
    {"match of the whole subject", ".*", "X", "abc", 10, "XX"},
    {"empty match before the last letter", "(?=b)", "X", "aab", 10, "aaXXb"},
    {"subject cut at its NUL", "b", "X", std::string("ab\0b", 4), 10, std::string("aX\0b", 4)},
};

TEST(SubstituteTest, Cases) {
  for (SubnCase const& c : kCases) {
    SCOPED_TRACE(c.m_Name);
    cow_String const pattern(c.m_Pattern), replacement(c.m_Replacement);
    cow_String const subject = Text(c.m_Subject);
    // Taken before the call and compared after it, so a substitution that changed one of its
    // arguments in place would show up here.
    ArgState const ps(pattern), rs(replacement), ss(subject);
    EXPECT_EQ(Bytes(rgx_subn(pattern, replacement, subject, c.m_Count)), c.m_Result);
    ps.ExpectSame(pattern, "pattern");
    rs.ExpectSame(replacement, "replacement");
    ss.ExpectSame(subject, "subject");
  }
}

// With no match the result may well share the subject's text, so both strings are read after the
// call to see that neither was disturbed.
TEST(SubstituteTest, UnchangedSubjectKeepsItsText) {
  cow_String const subject("keep me");
  cow_String const result = rgx_subn("z", "X", subject, 3);
  EXPECT_EQ(Bytes(result), "keep me");
  EXPECT_EQ(Bytes(subject), "keep me");
}

}  // namespace
