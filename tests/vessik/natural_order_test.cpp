/*
 * Checks strnatcmp, a text comparison that reads runs of digits as numbers, and the flag behind
 * atr_setNaturalOrder. A table fixes the sign for chosen pairs, then a sweep over mixed texts
 * checks the laws that sorting depends on. Sign reduces results to -1, 0 or 1, because the size of
 * a nonzero result carries no meaning here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vessik/atr_NaturalOrder.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// Comparing bytes alone would put "a10" before "a2", since '1' is below '2'; by value 10 is above
// 2, so the expected sign is 1. Leading zeros count only when nothing later differs, which is why
// "x007b" against "x7a" is settled by 'b' and 'a'.
TEST(NaturalOrder, DigitRunsCompareByValueAndOtherBytesAsUnsigned) {
  struct Case {
    char const* a;
    char const* b;
    int sign;
  } const cases[] = {
      {"x9", "x10", -1},
      {"a2", "a10", -1},
      {"a10", "a2", 1},
      {"file10b", "file10a", 1},
      {"x007", "x7", 1},  // equal value: fewer leading zeros first
      {"x7", "x007", -1},
      {"x007b", "x7a", 1},  // the value tie yields to a later byte difference
      {"x0", "x", 1},
      {"x00", "x0", 1},
      {"a1b2", "a1b2", 0},
      {"", "", 0},
      {"", "a", -1},
      {"abc", "ab", 1},
      {"a 2", "a 10", -1},  // spaces are ordinary bytes
      {" 2", "2", -1},
      // Runs longer than any machine integer.
      {"n123456789012345678901234567890", "n123456789012345678901234567891", -1},
      {"n99999999999999999999999", "n100000000000000000000000", -1},
      {"n000000000000000000000000000001", "n2", -1},
      {"a\x80", "a\x7f", 1},  // unsigned bytes
      {"a9", "ab", -1},       // a digit against a letter compares as bytes
      {"Z", "a", -1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(Sign(strnatcmp(c.a, c.b)), c.sign);
    // Swapping the arguments must flip the sign, so each row tests both directions; a 0 row stays
    // 0.
    EXPECT_EQ(Sign(strnatcmp(c.b, c.a)), -c.sign);
  }
  // A null text compares as an empty one.
  EXPECT_EQ(strnatcmp(nullptr, ""), 0);
}

TEST(NaturalOrder, IsATotalOrderOverMixedTexts) {
  std::vector<std::string> const texts = {"", "a", "a0", "a00", "a1", "a01", "a2", "a10", "a010", "a10b",
                                          "a10a", "b", "b 1", "b1", "10", "9", "09", "x9y", "x10y", "x9"};
  for (auto const& a : texts)
    for (auto const& b : texts) {
      int ab = Sign(strnatcmp(a.c_str(), b.c_str()));
      EXPECT_EQ(ab, -Sign(strnatcmp(b.c_str(), a.c_str()))) << a << " / " << b;
      // Only identical texts may compare equal. "9" and "09" have the same value, yet must still
      // be ordered, or a sorted container would merge them.
      EXPECT_EQ(ab == 0, a == b) << a << " / " << b;
      // Transitivity: whenever a < b and b < c, a < c must follow. A sort can misbehave without
      // it.
      for (auto const& c : texts)
        if (ab < 0 && strnatcmp(b.c_str(), c.c_str()) < 0) {
          EXPECT_LT(strnatcmp(a.c_str(), c.c_str()), 0) << a << " < " << b << " < " << c;
        }
    }
}

TEST(NaturalOrder, FlagIsSetAndReadByTheHost) {
  // The flag outlives the test, so its earlier value is saved here and put back at the end for
  // whatever runs next.
  int before = atr_getNaturalOrder();
  atr_setNaturalOrder(1);
  EXPECT_NE(atr_getNaturalOrder(), 0);
  atr_setNaturalOrder(0);
  EXPECT_EQ(atr_getNaturalOrder(), 0);
  atr_setNaturalOrder(before);
}

}  // namespace
