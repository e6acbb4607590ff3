// rgx_split cuts at each match of the rest; rgx_join glues with a separator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rgx/rgx_funcs.h"
#include "rgx_test_support.h"

namespace {

using Strings = std::vector<std::string>;

TEST(SplitTest, Pieces) {
  // Text before a match becomes a piece, but a non-empty match at the start of the rest adds none:
  // "a,,b," gives "a", then nothing for the second comma, then "b", and the empty rest closes the
  // list. An empty match at the start takes one byte as its piece, so "" on "ab" gives "a", "b",
  // "". Matching stops at a NUL, so in "a\0b,c" the comma is not found and the whole rest is one
  // piece.
  struct Case {
    char const* m_Pattern;
    std::string m_Subject;
    Strings m_Pieces;
  } const cases[] = {
      {",", "a,,b,", {"a", "b", ""}},
      {",", ",a", {"a"}},
      {",", ",,a,b", {"a", "b"}},
      {",", "abc", {"abc"}},
      {",", "", {""}},
      {",", ",", {""}},
      {",", "a,b,c", {"a", "b", "c"}},
      {"", "ab", {"a", "b", ""}},
      {"", "", {""}},
      {"x*", "ab", {"a", "b", ""}},
      {"x*", "axxb", {"a", "b", ""}},
      {"(?=b)", "aab", {"aa", "b", ""}},
      {"$", "ab", {"ab", ""}},
      {"\\s*;\\s*", "k = 1 ; m=2;n", {"k = 1", "m=2", "n"}},
      {"^a", "aab", {"b"}},  // ^ sees the start of each rest
      {"(,)", "a,b", {"a", "b"}},
      {",", std::string("a\0b,c", 5), {std::string("a\0b,c", 5)}},
      {"b", std::string("ab\0b", 4), {"a", std::string("\0b", 2)}},
      {"", std::string("\0a", 2), {std::string("\0", 1), "a", ""}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.m_Pattern) + " on " + c.m_Subject);
    cow_String const pattern(c.m_Pattern);
    cow_String const subject = Text(c.m_Subject);
    ArgState const ps(pattern), ss(subject);
    EXPECT_EQ(Pieces(rgx_split(pattern, subject)), c.m_Pieces);
    ps.ExpectSame(pattern, "pattern");
    ss.ExpectSame(subject, "subject");
  }
}

// The separator goes between elements, empty ones included, so three elements carry two
// separators: "", "a", "" gives ",a,". An empty list and a list of one empty text both give "".
TEST(JoinTest, Texts) {
  struct Case {
    Strings m_Elements;
    std::string m_Separator;
    std::string m_Joined;
  } const cases[] = {
      {{}, ",", ""},
      {{}, "", ""},
      {{"a"}, ",", "a"},
      {{"a", "b", "c"}, ",", "a,b,c"},
      {{"a", "b", "c"}, "", "abc"},
      {{"a", "b", "c"}, " - ", "a - b - c"},
      {{"", "a", ""}, ",", ",a,"},
      {{"", "", ""}, ";", ";;"},
      {{""}, ",", ""},
      {{std::string("a\0b", 3), "c"}, std::string("\0", 1), std::string("a\0b\0c", 5)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.m_Elements));
    cow_List<cow_String> list;
    for (std::string const& e : c.m_Elements) list.Append(Text(e));
    cow_String const separator = Text(c.m_Separator);
    ArgState const ss(separator);
    // Counts are read once the list is filled, when the temporaries passed to Append are gone.
    std::vector<int32_t> shares;
    for (int i = 0; i < list.Length(); ++i) shares.push_back(list.ConstGet(i).GetRefCount());
    cow_String const joined = rgx_join(list, separator);
    EXPECT_EQ(Bytes(joined), c.m_Joined);
    EXPECT_EQ(joined.Length(), static_cast<int32_t>(c.m_Joined.size()));
    ss.ExpectSame(separator, "separator");
    EXPECT_EQ(Pieces(list), c.m_Elements);
    // The joined text is still alive here, so a join that returned a lone element by sharing it
    // would show as one share too many.
    for (int i = 0; i < list.Length(); ++i) EXPECT_EQ(list.ConstGet(i).GetRefCount(), shares[i]) << i;
  }
}

// The round trip needs a subject without a leading separator: ",a" splits into "a" alone and would
// join to "a".
TEST(JoinTest, UndoesASplitOnALiteral) {
  for (char const* subject : {"a,b,c", "x", "one,two,,three"}) {
    cow_List<cow_String> const pieces = rgx_split(",", subject);
    std::string expected = subject;
    // Runs of separators collapse to one.
    for (size_t at; (at = expected.find(",,")) != std::string::npos;) expected.erase(at, 1);
    // By now the loop has erased one comma of each ",," until none is left, turning
    // "one,two,,three" into "one,two,three", which is what the dropped empty piece leads to.
    EXPECT_EQ(Bytes(rgx_join(pieces, ",")), expected) << subject;
  }
}

}  // namespace
