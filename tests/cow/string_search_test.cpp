// cow_String find and rfind at starts before, inside and past the text.
#include <gtest/gtest.h>

#include <string>

#include "cow/cow_String.h"

namespace {

constexpr int32_t kAll = atr_StringBase::All;
constexpr int32_t kNone = 6;  // the length of "abcabc"

TEST(CowStringSearch, StartsOutsideTheText) {
  struct Case {
    char const* needle;
    int32_t start;
    int32_t find;
    int32_t rfind;
  } const cases[] = {
      // A negative start: find searches from 0, rfind finds none even where
      // the needle begins at 0.
      {"a", -1, 0, kNone},
      {"bc", -7, 1, kNone},
      {"", -1, 0, kNone},
      // Inside the text.
      {"a", 0, 0, 0},
      {"bc", 1, 1, 1},
      {"bc", 2, 4, 1},
      {"", 3, 3, 3},
      // At and past the end: find has none; rfind searches from the last
      // place the needle fits.
      {"bc", 5, kNone, 4},
      {"bc", 6, kNone, 4},
      {"bc", 7, kNone, 4},
      {"bc", kAll, kNone, 4},
      {"", 6, kNone, kNone},
      {"", 7, kNone, kNone},
      {"", kAll, kNone, kNone},
      // Longer than the text.
      {"abcabcd", 0, kNone, kNone},
      {"abcabcd", kAll, kNone, kNone},
  };
  cow_String const s("abcabc");
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.needle + "\" @" + std::to_string(c.start));
    EXPECT_EQ(s.find(c.needle, c.start), c.find);
    EXPECT_EQ(s.find(cow_String(c.needle), c.start), c.find);
    EXPECT_EQ(s.rfind(c.needle, c.start), c.rfind);
  }
}

TEST(CowStringSearch, NullNeedleReadsEmpty) {
  cow_String const s("abcabc");
  for (int32_t start : {-1, 0, 3, 6, 7, kAll}) {
    SCOPED_TRACE(start);
    EXPECT_EQ(s.find(static_cast<char const*>(nullptr), start), s.find("", start));
    EXPECT_EQ(s.rfind(nullptr, start), s.rfind("", start));
  }
}

TEST(CowStringSearch, NeedleEndsAtItsFirstNul) {
  cow_String const s("abcabc");
  EXPECT_EQ(s.find(cow_String("c\0x", 3)), 2);
  EXPECT_EQ(s.find(cow_String("c\0x", 3), 3), 5);
}

}  // namespace
