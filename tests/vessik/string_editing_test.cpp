// Editing members of the base representation, reached through atr_String.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vessik/atr_String.h"
#include "vessik/mem_Alloc.h"

namespace {

// As a count it means everything up to the end. As a start it stands past the end, so Find reports
// absence and rfind searches from the last possible place.
constexpr int32_t kAll = atr_StringBase::All;

// Builds from the stored length, not from the first NUL, so texts with embedded NULs are compared
// whole.
std::string Text(atr_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

// Find takes the first match starting at or after start, rfind the last one starting at or before
// it. For "bc" in "abcabc" from 2 these are 4 and 1. Absence is reported as the length, 6 here,
// not as -1; in an empty text that is 0, the same as a match at the front. A start of -5 makes
// Find begin at 0 but leaves rfind no place to match.
TEST(StringEditing, FindAndRfindGiveTheLengthWhenAbsent) {
  struct Case {
    char const* text;
    char const* needle;
    int32_t start;
    int32_t find;   // Find(needle, start)
    int32_t rfind;  // rfind(needle, strlen, start)
  } const cases[] = {
      {"abcabc", "bc", 0, 1, 6},        {"abcabc", "bc", 2, 4, 1},
      {"abcabc", "bc", kAll, 6, 4},     {"abcabc", "bc", 4, 4, 4},
      {"abcabc", "x", 0, 6, 6},         {"abcabc", "abcabcd", 0, 6, 6},
      {"abcabc", "", 3, 3, 3},          {"abcabc", "c", -5, 2, 6},
      {"abcabc", "a", 100, 6, 3},       {"", "a", 0, 0, 0},
      {"aaaa", "aa", 1, 1, 1},          {"aaaa", "aa", kAll, 4, 2},
  };
  for (auto const& c : cases) {
    atr_String s(c.text);
    SCOPED_TRACE(std::string(c.text) + " / " + c.needle + " @" + std::to_string(c.start));
    EXPECT_EQ(s.Find(c.needle, c.start), c.find);
    EXPECT_EQ(s.rfind(c.needle, static_cast<int32_t>(std::strlen(c.needle)), c.start), c.rfind);
  }
}

TEST(StringEditing, NullNeedleReadsAsEmpty) {
  atr_String s("abc");
  EXPECT_EQ(s.Find(nullptr, 1), 1);
  EXPECT_EQ(s.rfind(nullptr, 0, 2), 2);
  // The count of 5 is ignored for a null needle. An empty needle matches at the start position,
  // cut to the length of 3.
  EXPECT_EQ(s.rfind(nullptr, 5, kAll), 3);
  EXPECT_EQ(s.rfind(static_cast<char const*>(nullptr)), 3);
}

TEST(StringEditing, FindSearchesPastAnEmbeddedNul) {
  // The explicit length keeps the NUL inside the text, and it takes up a position: "bc" is found
  // at 2.
  atr_String s("a\0bc", 4);
  EXPECT_EQ(s.Find("bc", 0), 2);
  EXPECT_EQ(s.rfind("a", 1, kAll), 0);
}

// A position is clamped to the range from 0 to the length, and the count then applies from there:
// erase(-3, 2) removes "ab" as if called with 0. Counts stop at the end of the text, so replace(5,
// 99, "XYZ") replaces just the "f". A negative count removes nothing.
TEST(StringEditing, SliceMembersClampPositionsAndCounts) {
  struct Case {
    char const* op;
    int32_t pos, count;
    char const* arg;
    char const* expect;
  } const cases[] = {
      {"erase", 1, 2, "", "adef"},          {"erase", 4, kAll, "", "abcd"},
      {"erase", -3, 2, "", "cdef"},         {"erase", 10, 2, "", "abcdef"},
      {"erase", 2, -1, "", "abcdef"},       {"replace", 1, 3, "XY", "aXYef"},
      {"replace", 5, 99, "XYZ", "abcdeXYZ"}, {"replace", 99, 1, "Z", "abcdefZ"},
      {"replace", 0, 0, "Q", "Qabcdef"},    {"insert", 3, kAll, "--", "abc--def"},
      {"insert", -1, 1, "xyz", "xabcdef"},  {"insert", 99, 2, "xyz", "abcdefxy"},
      {"substring", 2, 3, "", "cde"},       {"substring", 4, 99, "", "ef"},
      {"substring", 9, 3, "", ""},          {"substring", -2, 2, "", "ab"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.pos) + "," + std::to_string(c.count));
    atr_String s("abcdef");
    std::string op = c.op;
    if (op == "erase") s.erase(c.pos, c.count);
    if (op == "replace") s.replace(c.pos, c.count, c.arg);
    // The count here limits the inserted text, not the receiver: insert(-1, "xyz", 1) puts a
    // single x in front.
    if (op == "insert") s.insert(c.pos, c.arg, c.count);
    // Substring returns a new string, so the result is assigned back to let one check serve the
    // four operations.
    if (op == "substring") s = s.Substring(c.pos, c.count);
    EXPECT_EQ(Text(s), c.expect);
  }
}

TEST(StringEditing, AppendTakesAClampedSliceOfTheSource) {
  atr_String s("ab");
  // The arguments are source, its length, start and count: four characters from position 3 give
  // "3456".
  s.append("0123456789", 10, 3, 4);
  EXPECT_EQ(Text(s), "ab3456");
  s.append("xyz", 3, 2, kAll);
  EXPECT_EQ(Text(s), "ab3456z");
  // A start beyond the source adds nothing, and neither does the null source on the next line,
  // even with a length of 5.
  s.append("xyz", 3, 7, 1);
  s.append(nullptr, 5, 0, 5);
  EXPECT_EQ(Text(s), "ab3456z");
  // The explicit length of 2 carries the NUL in. Seven characters plus two plus the newline make
  // 10.
  s.append("\0q", 2).AppendNewline();
  EXPECT_EQ(s.Length(), 10);
  EXPECT_EQ(Text(s), std::string("ab3456z\0q\n", 10));
  // Substr yields a number, not a text: the characters available from position 8, so 10 - 8 = 2.
  EXPECT_EQ(s.Substr(8, kAll), 2);
}

// The search goes on after the inserted text, not inside it. Replacing "a" with "aa" in "aaa"
// therefore ends after three replacements with six letters, where rescanning would not finish. An
// empty search text matches nothing, and a maximum of 0 changes nothing.
TEST(StringEditing, SubstituteReplacesUpToTheMaximumWithoutRescanning) {
  struct Case {
    char const* text;
    char const* a;
    char const* b;
    int32_t n;
    char const* expect;
    int32_t done;
  } const cases[] = {
      {"a/b/c", "/", "\\", kAll, "a\\b\\c", 2},
      {"a/b/c", "/", "\\", 1, "a\\b/c", 1},
      {"aaa", "a", "aa", kAll, "aaaaaa", 3},
      {"xyxyx", "xy", "", kAll, "x", 2},
      {"abc", "", "z", kAll, "abc", 0},
      {"abc", "b", "BBBB", 0, "abc", 0},
      {"", "b", "c", kAll, "", 0},
      {"%1$s and %1$s", "%1$s", "it", kAll, "it and it", 2},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    atr_String s(c.text);
    EXPECT_EQ(s.substitute(c.a, c.b, c.n), c.done);
    EXPECT_EQ(Text(s), c.expect);
  }
}

// The argument is one unit, not a set of characters, and whole copies of it are removed as long as
// they repeat. Trimming "ab" from "ababxab" takes two copies on the left and one on the right,
// leaving "x".
TEST(StringEditing, TrimRemovesARunOfOneCharacterOrOfAPrefixText) {
  struct Case {
    char const* text;
    char const* chars;
    char const* left;
    char const* right;
    char const* both;
  } const cases[] = {
      {"  a b  ", " ", "a b  ", "  a b", "a b"},
      {"xxxaxx", "x", "axx", "xxxa", "a"},
      {"    ", " ", "", "", ""},
      {"abc", " ", "abc", "abc", "abc"},
      {"Network connectorsabc", "Network connectors", "abc", "Network connectorsabc", "abc"},
      {"Network connectors/one", "Network connectors/", "one", "Network connectors/one", "one"},
      // A longer text removes only itself, not any of its characters.
      {"Network connectorsone", "Network connectors", "one", "Network connectorsone", "one"},
      {"ababxab", "ab", "xab", "ababx", "x"},
      {"abc", "", "abc", "abc", "abc"},
      {"", " ", "", "", ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.chars);
    // Trimming edits in place, so each of the three operations gets its own string.
    atr_String l(c.text), r(c.text), b(c.text);
    l.LeftTrim(c.chars);
    r.RightTrim(c.chars);
    b.Trim(c.chars);
    EXPECT_EQ(Text(l), c.left);
    EXPECT_EQ(Text(r), c.right);
    EXPECT_EQ(Text(b), c.both);
  }
}

// Digits, the underscore, the NUL and the two bytes 0xc3 0xa9, which lie outside ASCII, must pass
// through both mappings unchanged.
TEST(StringEditing, CaseMappingTouchesAsciiLettersOnly) {
  atr_String s("aZ09_\xc3\xa9\0q", 8);
  s.ToUpper();
  EXPECT_EQ(Text(s), std::string("AZ09_\xc3\xa9\0Q", 8));
  s.ToLower();
  EXPECT_EQ(Text(s), std::string("az09_\xc3\xa9\0q", 8));
}

TEST(StringEditing, IndexingReadsAndWritesInsideTheTextOnly) {
  atr_String s("abc");
  // The const reference selects the reading operator, which answers a position outside the text
  // with NUL. The writable operator throws there instead, since it would have to hand out a
  // reference to a character that does not exist.
  atr_String const& cs = s;
  EXPECT_EQ(cs[1], 'b');
  EXPECT_EQ(cs[3], '\0');
  EXPECT_EQ(cs[-1], '\0');
  s[1] = 'X';
  EXPECT_EQ(Text(s), "aXc");
  // Position 3 is the length, so the terminator cannot be written through the index either.
  EXPECT_THROW(s[3], std::out_of_range);
  EXPECT_THROW(s[-1], std::out_of_range);
  atr_String empty;
  EXPECT_THROW(empty[0], std::out_of_range);
}

TEST(StringEditing, SourcesInsideTheOwnTextAreReadBeforeTheEdit) {
  // Long enough that appending grows (and moves) the buffer.
  atr_String s("0123456789abcdef");
  // The source is the string's own buffer. If growth released that buffer before the copy, the
  // second half would be read from freed memory.
  s.append(s.c_str(), s.Length(), 0, kAll);
  EXPECT_EQ(Text(s), "0123456789abcdef0123456789abcdef");
  // Position 26 is the 'a' of the second copy, so the string is assigned its own last six
  // characters.
  s = s.c_str() + 26;
  EXPECT_EQ(Text(s), "abcdef");
  // The search text "cdef" lies inside the text being rewritten and must stay readable until the
  // replacing is done.
  s.substitute(s.c_str() + 2, "!", kAll);
  EXPECT_EQ(Text(s), "ab!");
  // Inserts the whole of "ab!" after its own first letter: "a", then "ab!", then "b!".
  s.insert(1, s.c_str(), s.Length(), 0, kAll);
  EXPECT_EQ(Text(s), "aab!b!");
  atr_String t("ab--ab");
  // The unit to trim is the "ab" at the end of the same text, so removing it disturbs the very
  // bytes being compared.
  t.Trim(t.c_str() + 4);
  EXPECT_EQ(Text(t), "--");
}

TEST(StringEditing, ConstructorsFromTextsBuffersAndNumbers) {
  EXPECT_EQ(Text(atr_String(static_cast<char const*>(nullptr))), "");
  EXPECT_EQ(Text(atr_String("abc", 2)), "ab");
  EXPECT_EQ(Text(atr_String("abc", -1)), "");
  atr_String embedded("a\0b", 3);
  EXPECT_EQ(embedded.Length(), 3);

  char* buf = static_cast<char*>(mem_Malloc(3));
  std::memcpy(buf, "xyz", 3);  // no NUL of its own
  // Adopt passes ownership of the mem_Malloc block to the string, so the test does not free it.
  // The string must also supply the terminator that the three bytes lack.
  atr_String adopted(buf, 3, atr_StringBase::Adopt);
  EXPECT_STREQ(adopted.c_str(), "xyz");
  adopted.append("!");
  EXPECT_EQ(Text(adopted), "xyz!");

  // With PreSize the number is room to reserve, not a value to print: the length stays 0, but
  // unlike a default string this one is not null.
  atr_String presized(100, atr_StringBase::PreSize);
  EXPECT_EQ(presized.Length(), 0);
  EXPECT_FALSE(presized.IsNull());
  EXPECT_STREQ(presized.c_str(), "");

  // The lowest int is spelled as a subtraction because 2147483648 does not fit in an int. Negative
  // zero loses its sign here, though print_double of the streams keeps it. The float 0.1f must
  // print as "0.1", without the extra digits that widening it to double would bring out.
  struct Number {
    atr_String text;
    char const* expect;
  } const numbers[] = {
      {atr_String(0), "0"},
      {atr_String(-2147483647 - 1), "-2147483648"},
      {atr_String(4294967295u), "4294967295"},
      {atr_String(0.0), "0"},
      {atr_String(-0.0), "0"},
      {atr_String(0.1), "0.1"},
      {atr_String(0.1f), "0.1"},
      {atr_String(-2.5), "-2.5"},
      {atr_String(1e20), "1e+20"},
      {atr_String(123456789.0), "123456789"},
  };
  for (auto const& n : numbers) EXPECT_EQ(Text(n.text), n.expect);
}

TEST(StringEditing, BorrowedTextIsReadInPlaceAndCopiedOnWrite) {
  char text[] = "borrowed";
  // A length of 0 with Borrow means up to the NUL, which gives 8. The equal pointers show that
  // nothing was copied, so the caller's array has to outlive this use.
  atr_String s(text, 0, atr_StringBase::Borrow);
  EXPECT_EQ(s.c_str(), text);
  EXPECT_EQ(s.Length(), 8);
  // The first write moves the string to its own copy, leaving the caller's array as it was.
  s[0] = 'B';
  EXPECT_STREQ(text, "borrowed");
  EXPECT_EQ(Text(s), "Borrowed");
  // With an explicit length the bytes are copied (the caller's text need
  // not end there).
  atr_String part(text, 3, atr_StringBase::Borrow);
  EXPECT_NE(part.c_str(), text);
  EXPECT_EQ(Text(part), "bor");
}

}  // namespace
