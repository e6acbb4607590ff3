/*
 * Fills string arguments into a format, either in turn with %s or by number with %2$s, so that a
 * format can reorder them; a null argument fills in as empty.
 */
#include <gtest/gtest.h>

#include "cow/cow_String.h"
#include "typ/atr_TranslateFormat.h"

namespace {

TEST(TranslateFormat, EachFormFillsItsArgumentsInOrder) {
  EXPECT_STREQ(atr_TranslateFormat("no %s here").c_str(), "no %s here");
  EXPECT_STREQ(atr_TranslateFormat("%s", "text").c_str(), "text");
  EXPECT_STREQ(atr_TranslateFormat("[%1$s]", cow_String("a\0b", 3)).c_str(), "[a");
  // The argument's NUL is copied too: 1 + 3 + 1 bytes, although c_str appears to end after "[a".
  EXPECT_EQ(atr_TranslateFormat("[%1$s]", cow_String("a\0b", 3)).Length(), 5);
  EXPECT_STREQ(atr_TranslateFormat("*** Error: %2$s in %1$s", "f.txt", "no space").c_str(),
               "*** Error: no space in f.txt");
  EXPECT_STREQ(atr_TranslateFormat("%3$s%2$s%1$s", "a", "b", "c").c_str(), "cba");
  EXPECT_STREQ(atr_TranslateFormat("%s/%s", nullptr, "x").c_str(), "/x");
  EXPECT_TRUE(atr_TranslateFormat("").IsEmpty());
}

}  // namespace
