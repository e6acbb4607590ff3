// utl_Catenator: the string-to-stream switch and the sharing limit.
#include <gtest/gtest.h>

#include <string>

#include "utl/utl_Catenator.h"

namespace {

std::string Text(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

TEST(Catenator, MovesToTheStreamAtTheLimit) {
  for (int pieces : {991, 992, 5000}) {
    SCOPED_TRACE(pieces);
    utl_Catenator c;
    std::string expected;
    for (int i = 0; i < pieces; ++i) {
      char const ch = static_cast<char>('a' + i % 26);
      c.Cat(&ch, 1);
      expected += ch;
    }
    cow_String const first = c.GetString();
    EXPECT_EQ(Text(first), expected);
    // Below the limit the text stays and is shared; from it on the stream
    // hands its text over and the next Cat starts afresh.
    c.Cat("xy", 2);
    EXPECT_EQ(Text(c.GetString()), pieces < 992 ? expected + "xy" : "xy");
    EXPECT_EQ(Text(first), expected);
  }
}

TEST(Catenator, SharesFrom497Characters) {
  for (int length : {496, 497}) {
    SCOPED_TRACE(length);
    utl_Catenator c;
    std::string const text(static_cast<size_t>(length), 'k');
    c.Cat(text.data(), length);
    cow_String const a = c.GetString();
    cow_String const b = c.GetString();
    EXPECT_EQ(Text(a), text);
    EXPECT_EQ(a.c_str() == b.c_str(), length >= 497);
  }
}

TEST(Catenator, EraseAndEdgeCounts) {
  utl_Catenator c;
  c.Cat("abc", 3).Cat("zz", 0).Cat("zz", -5);
  EXPECT_EQ(Text(c.GetString()), "abc");
  c.Erase();
  EXPECT_EQ(Text(c.GetString()), "");
  std::string const big(2000, 'b');
  c.Cat(big.data(), 2000);
  c.Erase();
  c.Cat("after", 5);
  EXPECT_EQ(Text(c.GetString()), "after");
  std::string const withNul("a\0b", 3);
  c.Cat(withNul.data(), 3);
  EXPECT_EQ(Text(c.GetString()), withNul);
}

}  // namespace
