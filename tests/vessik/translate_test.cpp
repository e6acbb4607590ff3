#include <gtest/gtest.h>

#include <string>

#include "vessik/atr_translate.h"

namespace {

TEST(Translate, FillsPlaceholdersByPosition) {
  struct Case {
    char const* format;
    char const* expect;
  } const cases[] = {
      {"plain text", "plain text"},
      {"%s, %s and %s", "one, two and three"},
      {"%d|%u|%i|%ld|%lu", "one|two|three|%ld|%lu"},  // four and five not given
      {"%2$s before %1$s", "two before one"},
      {"%1$s %1$d %3$u", "one one three"},
      {"%3$s %s", "three one"},  // numbered ones do not move the plain count
      {"%4$s and %s", "%4$s and one"},
      {"100%% sure: %s%%", "100% sure: one%"},
      {"%x %5d %.2f %", "%x %5d %.2f %"},
      {"%0$s %10$s", "%0$s %10$s"},
      {"", ""},
      {"%s%s%s%s", "onetwothree%s"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.format);
    atr_translate t(c.format);
    atr_SubstituteFormat(t, 1, "one");
    atr_SubstituteFormat(t, 2, "two");
    atr_SubstituteFormat(t, 3, "three");
    atr_String r = t.Result();
    EXPECT_EQ(std::string(r.c_str(), static_cast<size_t>(r.Length())), c.expect);
  }
}

TEST(Translate, NumbersAndStringValuesAreTheirTexts) {
  atr_translate t("%1$s:%2$d:%3$u:%4$s");
  atr_SubstituteFormat(t, 1, -42);
  atr_SubstituteFormat(t, 2, 7u);
  atr_SubstituteFormat(t, 3, atr_String("text"));
  atr_SubstituteFormat(t, 4, static_cast<char const*>(nullptr));
  atr_SubstituteFormat(t, 40000, "ignored");
  atr_SubstituteFormat(t, 0, "ignored");
  EXPECT_STREQ(t.Result().c_str(), "-42:7:text:");
  // A value given again replaces the first one; the format is read as text
  // only, never as a printf format.
  atr_translate u("%s %n %s");
  atr_SubstituteFormat(u, 1, "%s%n");
  atr_SubstituteFormat(u, 1, "%d");
  EXPECT_STREQ(u.Result().c_str(), "%d %n %s");
}

}  // namespace
