// rgx_subn expands the replacement's references in one pass; the texts must
// be exactly those of the reference rules, scanned by hand.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "reference_expansion_model.h"
#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

// A pattern and a subject whose first match is not at the start, so that
// rgx_subn with count 1 gives the text before it, the expansion and the text
// after it.
struct SubjectCase {
  char const* m_Pattern;
  std::string m_Subject;
};

SubjectCase const kSubjects[] = {
    // Groups 1, 3 and 4 set, 2 unset; five pairs.
    {"(b)(x)?(c)(d)", "xabcdy"},
    // Twelve groups, so "$12" names one and "$10" is group 1 then 0.
    {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "<abcdefghijkl>"},
    // Empty groups, and a text after the match that ends at the subject's NUL.
    {"b(x*)(y?)", std::string("ab\0c", 4)},
};

std::string const kReplacements[] = {
    "",
    "plain",
    "$",
    "$$",
    "$$$1",
    "$1",
    "$1$",
    "end $",
    "$0",
    "$01",
    "$10",
    "$19",
    "$91",
    "$12",
    "$121",
    "$2",
    "$4",
    "$5",
    "$123456789",
    "$2147483647",
    "$2147483648",
    "$4294967297",  // 2^32 + 1: group 1 if cut to 32 bits
    "$99999999999",
    "$11111111111111111111111111111111",
    "$&",
    "$'",
    "$`",
    "$&&",
    "$''",
    "$``",
    "$'$`$&",
    "$$&",
    "$ 1",
    "$-1",
    "$+1",
    "$a",
    "\\$1",
    "$\\1",
    "$1a$3b$4c",
    "[$`|$&|$']",
    "\xc3\xa9$1\xc3\xa9",
    "$\xff",
    std::string("$\0" "1", 3),
    std::string("a$1\0$1", 6),
    std::string("\0$1", 3),
    std::string("$1\0", 3),
    std::string("$1$\0$&", 6),
};

std::string Subn1(SubjectCase const& s, std::string const& replacement) {
  return Bytes(rgx_subn(s.m_Pattern, Text(replacement), Text(s.m_Subject), 1));
}

// What rgx_subn with count 1 gives when the expansion follows the model.
std::string ModelSubn1(SubjectCase const& s, std::string const& replacement) {
  rgx_ReIterator m = rgx_match(s.m_Pattern, Text(s.m_Subject));
  m.First();
  return s.m_Subject.substr(0, static_cast<size_t>(m.StartOffset())) + ReferenceExpand(replacement, m) +
         s.m_Subject.substr(static_cast<size_t>(m.EndOffset()));
}

TEST(ReferenceExpansionTest, TrickyReplacementsFollowTheRules) {
  for (SubjectCase const& s : kSubjects) {
    for (std::string const& r : kReplacements) {
      SCOPED_TRACE(std::string(s.m_Pattern) + " replacement " + testing::PrintToString(r));
      EXPECT_EQ(Subn1(s, r), ModelSubn1(s, r));
    }
  }
}

TEST(ReferenceExpansionTest, RandomReplacementsFollowTheRules) {
  // Replacements built from the bytes the rules look at.
  char const alphabet[] = {'$', '$', '$', '1', '2', '9', '0', '&', '\'', '`', 'a', ' ', '\0'};
  std::mt19937 rng(11);
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 3000; ++round) {
    std::string r;
    for (int i = length(rng); i > 0; --i) r += alphabet[pick(rng)];
    SubjectCase const& s = kSubjects[round % (sizeof kSubjects / sizeof kSubjects[0])];
    SCOPED_TRACE(std::string(s.m_Pattern) + " replacement " + testing::PrintToString(r));
    ASSERT_EQ(Subn1(s, r), ModelSubn1(s, r));
  }
}

TEST(ReferenceExpansionTest, ManyReferences) {
  std::string r;
  for (int i = 0; i < 100000; ++i) r += i % 3 == 0 ? "$1" : i % 3 == 1 ? "-$&" : "$'$";
  for (SubjectCase const& s : kSubjects) {
    SCOPED_TRACE(s.m_Pattern);
    EXPECT_EQ(Subn1(s, r), ModelSubn1(s, r));
  }
}

}  // namespace
