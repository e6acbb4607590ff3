// rgx_split and rgx_subn match the rest of the subject in place; they must
// give exactly what matching a fresh copy of each rest gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_expansion_model.h"
#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

// Byte offsets of a whole match, counted from the start of the rest it was found in and not from
// the original subject.
struct Span {
  int32_t m_Start;
  int32_t m_End;
};

// Takes the iterator by value: First() moves only this copy, so the callers can pass a const match
// and keep using it.
Span WholeMatch(rgx_ReIterator it) {
  it.First();
  return {it.StartOffset(), it.EndOffset()};
}

// Every round matches a new string, so "^" can match at the start of each rest and a lookbehind
// sees nothing before it. A match at offset 0 that takes text adds no piece: "," on ",,a" gives
// just "a".
std::vector<std::string> ReferenceSplit(cow_String const& pattern, cow_String const& subject) {
  std::vector<std::string> pieces;
  cow_String rest = subject;
  for (;;) {
    rgx_ReIterator const m = rgx_match(pattern, rest);
    if (!m.IsMatched()) break;
    Span span = WholeMatch(m);
    if (span.m_Start > 0) {
      pieces.push_back(Bytes(rest.Substring(0, span.m_Start)));
    } else if (span.m_End == 0) {
      // An empty match at the front takes one byte as a piece, so the loop moves on. Pattern "" on
      // "ab" gives "a", "b" and then the empty rest pushed after the loop.
      if (rest.IsEmpty()) break;
      pieces.push_back(Bytes(rest.Substring(0, 1)));
      span.m_End = 1;
    }
    rest = Text(Bytes(rest).substr(span.m_End));  // a fresh subject
  }
  pieces.push_back(Bytes(rest));
  return pieces;
}

std::string ReferenceSubn(cow_String const& pattern, std::string const& replacement, cow_String const& subject,
                          int count) {
  rgx_ReIterator m = rgx_match(pattern, subject);
  if (!m.IsMatched() || count < 1) return Bytes(subject);
  // Expanded before the loop, so later matches reuse the text made from the first one.
  std::string const expanded = ReferenceExpand(replacement, m);
  std::string rest = Bytes(subject);
  std::string out;
  for (int done = 0;;) {
    Span span = WholeMatch(m);
    if (span.m_Start > 0) {
      out += rest.substr(0, span.m_Start) + expanded;
    } else if (span.m_End == 0 && !rest.empty()) {
      // Copying one byte after the replacement makes an empty match advance: "" with "R" on "ab"
      // builds "RaRb", then a last "R" on the empty rest.
      out += expanded + rest[0];
      span.m_End = 1;
    } else {
      out += expanded;
    }
    // An empty rest has had its one replacement by now. Going on would match it again and again
    // until count ran out.
    if (rest.empty()) break;
    rest = rest.substr(span.m_End);
    if (++done == count) break;
    m = rgx_match(pattern, Text(rest));
    if (!m.IsMatched()) break;
  }
  return out + rest;
}

char const* const kPatterns[] = {
    ",", ",+", "", "x*", "^", "$", "^a", "a|", "(?=b)", "(?<=a)", "(?<=,)b", "\\b", "(a)(b)?", "[ab]+", "\\s*;\\s*",
    "(?:)|b", "b$", "\\Aa", "(.)\\1",
};

std::string const kSubjects[] = {
    "",
    "a",
    "ab",
    "a,b,,c,",
    ",,a",
    "aaab",
    "abab ab",
    "k ; v;w ;",
    "bb,aa,b",
    "a a,b b",
    std::string("a,\0,b", 5),
    std::string("\0ab", 3),
    "caf\xc3\xa9,\xc3\xa9",
};

TEST(SplitSubnDifferentialTest, SplitMatchesFreshRests) {
  for (char const* p : kPatterns) {
    for (std::string const& s : kSubjects) {
      SCOPED_TRACE(std::string("pattern ") + p + " subject " + testing::PrintToString(s));
      cow_String const pattern(p);
      cow_String const subject = Text(s);
      EXPECT_EQ(Pieces(rgx_split(pattern, subject)), ReferenceSplit(pattern, subject));
    }
  }
}

TEST(SplitSubnDifferentialTest, SubnMatchesFreshRests) {
  char const* const replacements[] = {"R", "", "<$&>", "$1$2", "[$`|$']", "$10$x$", "$99999999999"};
  // -1 and 0 must return the subject as it is, while 1000 is more than these short subjects can
  // match, so the loop ends by itself.
  int const counts[] = {-1, 0, 1, 2, 3, 1000};
  for (char const* p : kPatterns) {
    for (std::string const& s : kSubjects) {
      for (char const* r : replacements) {
        for (int count : counts) {
          SCOPED_TRACE(std::string("pattern ") + p + " subject " + testing::PrintToString(s) + " replacement " + r +
                       " count " + std::to_string(count));
          cow_String const pattern(p), replacement(r);
          cow_String const subject = Text(s);
          EXPECT_EQ(Bytes(rgx_subn(pattern, replacement, subject, count)),
                    ReferenceSubn(pattern, r, subject, count));
        }
      }
    }
  }
}

}  // namespace
