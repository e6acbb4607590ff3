// Sharing of the representation: counts, and writes that unshare.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vessik/atr_String.h"

namespace {

// Copying and assigning add a reference to one representation instead of duplicating the text, so
// a, b and c report a count of 3. Leaving the block drops two of them.
TEST(StringSharing, CopiesShareOneRepresentationAndCountIt) {
  atr_String a("shared text");
  EXPECT_EQ(a.GetRefCount(), 1);
  {
    atr_String b(a);
    atr_String c;
    c = b;
    EXPECT_EQ(a.GetRep(), c.GetRep());
    EXPECT_EQ(a.c_str(), c.c_str());
    EXPECT_EQ(a.GetRefCount(), 3);
    // Assigning a string to itself must neither raise the count nor release the text.
    atr_String& self = c;
    c = self;
    EXPECT_EQ(a.GetRefCount(), 3);
    EXPECT_STREQ(c.c_str(), "shared text");
  }
  EXPECT_EQ(a.GetRefCount(), 1);
  atr_String empty;
  // A default string has no representation to count, hence 0 rather than 1.
  EXPECT_EQ(empty.GetRefCount(), 0);
  EXPECT_TRUE(empty.IsNull());
  a = empty;
  EXPECT_TRUE(a.IsNull());
  EXPECT_STREQ(a.c_str(), "");
}

// Each row edits a copy that shares its text with original. The write must first give the copy a
// representation of its own, which brings the count of original back to 1.
TEST(StringSharing, EveryWriteLeavesTheOtherCopyUnchanged) {
  struct Case {
    char const* name;
    std::function<void(atr_String&)> write;
    char const* expect;
  } const cases[] = {
      {"append", [](atr_String& s) { s.append("!"); }, "hello!"},
      {"insert", [](atr_String& s) { s.insert(0, "> "); }, "> hello"},
      {"erase", [](atr_String& s) { s.erase(1, 2); }, "hlo"},
      {"replace", [](atr_String& s) { s.replace(0, 1, "J"); }, "Jello"},
      {"substitute", [](atr_String& s) { s.substitute("l", "L"); }, "heLLo"},
      {"index", [](atr_String& s) { s[4] = 'O'; }, "hellO"},
      {"upper", [](atr_String& s) { s.ToUpper(); }, "HELLO"},
      {"trim", [](atr_String& s) { s.Trim("h"); }, "ello"},
      {"assign text", [](atr_String& s) { s = "bye"; }, "bye"},
      {"clear", [](atr_String& s) { s.Clear(); }, ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    atr_String original("hello");
    atr_String copy(original);
    c.write(copy);
    EXPECT_STREQ(original.c_str(), "hello");
    EXPECT_EQ(original.Length(), 5);
    EXPECT_EQ(original.GetRefCount(), 1);
    EXPECT_STREQ(copy.c_str(), c.expect);
    // Clear may leave the copy without a representation, and then there is no count of 1 to check.
    if (!copy.IsNull()) {
      EXPECT_EQ(copy.GetRefCount(), 1);
    }
  }
}

TEST(StringSharing, AnUnsharedValueIsEditedInPlaceWithinItsCapacity) {
  atr_String s(64, atr_StringBase::PreSize);
  s.append("abc");
  // Taken after the first append. The later edits hold at most six characters, well within the 64
  // reserved, so the pointer must not change.
  atr_StringRep* rep = s.GetRep();
  s.append("def");
  s.erase(0, 1);
  s.ToUpper();
  EXPECT_EQ(s.GetRep(), rep);
  EXPECT_STREQ(s.c_str(), "BCDEF");
}

}  // namespace
