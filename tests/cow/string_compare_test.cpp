// Comparisons of cow_String and atr_String, and the tree-key order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cow/cow_KeyCompare.h"
#include "cow/cow_String.h"
#include "typ/atr_StringCompare.h"
#include "vessik/atr_NaturalOrder.h"
#include "natural_order_flag.h"

namespace {


TEST(CowStringCompare, OrderAndEqualityOfTexts) {
  // compare gives exactly -1, 0 or 1, not just a sign. Bytes count as unsigned: \xe9 is 233 and
  // sorts after z, which is 122, while a signed char would put it before.
  struct Case {
    char const* a;
    char const* b;
    int compare;
  } const cases[] = {
      {"abc", "abc", 0}, {"abc", "abd", -1}, {"abd", "abc", 1},  {"ab", "abc", -1},
      {"", "a", -1},     {"B", "a", -1},     {"\xe9", "z", 1},   {"a\x80", "a\x01", 1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    cow_String a(c.a), b(c.b);
    EXPECT_EQ(a.compare(b), c.compare);
    EXPECT_EQ(a.compare(c.b), c.compare);
    EXPECT_EQ(a == b, c.compare == 0);
    EXPECT_EQ(a == c.b, c.compare == 0);
    EXPECT_EQ(a != b, c.compare != 0);
    EXPECT_EQ(a != c.b, c.compare != 0);
    EXPECT_EQ(a < b, c.compare < 0);
    EXPECT_EQ(a > b, c.compare > 0);
    atr_String x(c.a), y(c.b);
    EXPECT_EQ(x.compare(y), c.compare);
    EXPECT_EQ(x == y, c.compare == 0);
    EXPECT_EQ(x == c.b, c.compare == 0);
    EXPECT_EQ(x != y, c.compare != 0);
    EXPECT_EQ(x != c.b, c.compare != 0);
    EXPECT_EQ(x < y, c.compare < 0);
  }
}

// std::sort, used below with operator<, needs a strict order in which equal values are not less
// than each other.
TEST(CowStringCompare, EqualTextsAreNeitherLessNorGreater) {
  cow_String a("same"), b("same");
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(a > b);
  EXPECT_FALSE(atr_String("same") < atr_String("same"));
}

TEST(CowStringCompare, NoRepresentationEqualsTheEmptyTextEverywhere) {
  NaturalOrderFlag off(0);
  cow_String none, empty("");
  EXPECT_TRUE(none == empty);
  EXPECT_TRUE(none == "");
  EXPECT_FALSE(none != empty);
  EXPECT_FALSE(none < empty);
  EXPECT_FALSE(empty < none);
  EXPECT_FALSE(none > empty);
  EXPECT_EQ(none.compare(empty), 0);
  EXPECT_EQ(none.compare(static_cast<char const*>(nullptr)), 0);
  EXPECT_EQ(cow_KeyCompare(none, empty), 0);
  // Switches the order in mid-test, so that both orders must treat a missing representation as the
  // empty text.
  atr_setNaturalOrder(1);
  EXPECT_EQ(cow_KeyCompare(none, empty), 0);
  EXPECT_TRUE(atr_String() == atr_String(""));
  EXPECT_FALSE(atr_String() < atr_String(""));
}

TEST(CowStringCompare, BytesAfterAnEmbeddedNulTakeNoPart) {
  cow_String anb("a\0b", 3);
  // The length still counts all three bytes, so equal texts can differ in length and a length
  // check alone cannot decide equality.
  EXPECT_EQ(anb.Length(), 3);
  EXPECT_TRUE(anb == cow_String("a"));
  EXPECT_TRUE(anb == "a");
  EXPECT_FALSE(anb > cow_String("a"));
  EXPECT_EQ(cow_KeyCompare(anb, cow_String("a")), 0);
}

// The sign is the reverse of strcmp's: a positive result means that the first argument sorts
// first. Natural order reads digits as numbers and puts x9 before x10; byte order compares '1'
// with '9' and puts x10 first. The same two strings are compared under both settings, so a
// remembered result would fail.
TEST(CowStringCompare, KeyCompareFollowsTheNaturalOrderFlagOnEveryCall) {
  cow_String x10("x10"), x9("x9");
  {
    NaturalOrderFlag on(1);
    EXPECT_LT(cow_KeyCompare(x10, x9), 0);  // x9 sorts first
    EXPECT_GT(cow_KeyCompare(x9, x10), 0);
    EXPECT_GT(cow_KeyCompare(cow_String("a2"), cow_String("a10")), 0);
  }
  NaturalOrderFlag off(0);
  EXPECT_EQ(cow_KeyCompare(x10, x9), 1);  // x10 sorts first
  EXPECT_EQ(cow_KeyCompare(x9, x10), -1);
  EXPECT_EQ(cow_KeyCompare(x9, cow_String("x9")), 0);
  EXPECT_EQ(cow_KeyCompare(cow_String("a"), cow_String("\xff")), 1);
}

std::string Hex(char const* text) {
  std::string hex;
  for (; *text; ++text) {
    char b[3];
    // Two digits and the NUL fill b exactly. Without the cast a negative char would widen to
    // something like ffffffe9 and be cut to ff.
    std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(*text));
    hex += b;
  }
  return hex;
}

// Python sorts bytes objects as unsigned byte sequences: the order the
// string comparisons must give.
TEST(CowStringCompare, ByteOrderAgreesWithPython) {
  // The fixed seed gives the same texts on every run.
  std::mt19937 rng(7);
  std::vector<cow_String> values;
  std::string cmd =
      "python3 -c 'import sys; print(\",\".join(x.hex() for x in sorted(bytes.fromhex(h) for h in sys.argv[1:])))'";
  for (int i = 0; i < 200; ++i) {
    std::string t;
    // Zero to five bytes from 1 to 255; a zero byte would end the text early in c_str.
    for (int n = static_cast<int>(rng() % 6); n > 0; --n) t += static_cast<char>(1 + rng() % 255);
    values.emplace_back(t.c_str());
    // The quotes keep an empty text as an argument of its own, so both sides sort 200 values.
    cmd += " '" + Hex(t.c_str()) + "'";
  }
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string expected;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) expected.append(buf, n);
  // A nonzero status, as when python3 cannot be run, stops the test before its output is compared.
  ASSERT_EQ(pclose(p), 0) << "python3 is the oracle";
  while (!expected.empty() && expected.back() == '\n') expected.pop_back();

  std::sort(values.begin(), values.end(), [](cow_String const& a, cow_String const& b) { return a < b; });
  std::string ours;
  // The separator depends on i and not on whether ours is empty, because empty texts sort first
  // and must still be followed by a comma, as in Python's join.
  for (size_t i = 0; i < values.size(); ++i) ours += (i ? "," : "") + Hex(values[i].c_str());
  EXPECT_EQ(ours, expected);
  // operator> is the mirror of operator<.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_FALSE(values[i - 1] > values[i]);
}

}  // namespace
