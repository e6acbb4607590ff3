// cow_String value semantics: sharing, assignment and unsharing writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cow/cow_String.h"
#include "vessik/atr_String.h"

namespace {

TEST(CowStringSharing, CopyAssignmentAndDestructionMoveTheCount) {
  cow_String a("value");
  {
    cow_String b(a);
    cow_String c("other");
    c = b;
    // a, b and c now share one representation; the assignment let go of "other".
    EXPECT_EQ(a.GetRefCount(), 3);
    EXPECT_EQ(c.c_str(), a.c_str());
  }
  EXPECT_EQ(a.GetRefCount(), 1);

  cow_String& alias = a;
  // Self-assignment at a count of 1: releasing the old representation before taking hold of the
  // new one would destroy the very text being assigned.
  a = alias;
  EXPECT_EQ(a.GetRefCount(), 1);
  EXPECT_STREQ(a.c_str(), "value");

  atr_String message("from the core");
  cow_String fromAtr(message);
  // The two string classes share one representation, so the count is 2 until += gives fromAtr a
  // text of its own.
  EXPECT_EQ(message.GetRefCount(), 2);
  EXPECT_EQ(fromAtr.c_str(), message.c_str());
  fromAtr += "!";
  EXPECT_STREQ(message.c_str(), "from the core");
  EXPECT_EQ(message.GetRefCount(), 1);
}

TEST(CowStringSharing, WritesOnOneCopyLeaveTheOther) {
  // Each write runs on a copy that shares its text with the original; expect is the copy's text
  // afterwards. A trailing count limits the characters taken, so insert(2, "__", 1) adds a single
  // underscore.
  struct Case {
    char const* name;
    std::function<void(cow_String&)> write;
    char const* expect;
  } const cases[] = {
      {"+= text", [](cow_String& s) { s += "-x"; }, "abcde-x"},
      {"+= string", [](cow_String& s) { s += cow_String("-y"); }, "abcde-y"},
      {"append n", [](cow_String& s) { s.append("XYZ", 2); }, "abcdeXY"},
      {"insert", [](cow_String& s) { s.insert(2, "__", 1); }, "ab_cde"},
      {"erase", [](cow_String& s) { s.erase(3); }, "abc"},
      {"replace", [](cow_String& s) { s.replace(1, 3, "-"); }, "a-e"},
      {"substitute", [](cow_String& s) { s.substitute("bc", "BC"); }, "aBCde"},
      {"index", [](cow_String& s) { s[0] = 'A'; }, "Abcde"},
      {"lower", [](cow_String& s) { s.ToUpper(); s.ToLower(); }, "abcde"},
      {"left trim", [](cow_String& s) { s.LeftTrim("a"); }, "bcde"},
      {"assign", [](cow_String& s) { s = "new"; }, "new"},
      {"clear", [](cow_String& s) { s.Clear(); }, ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    cow_String original("abcde");
    cow_String copy = original;
    c.write(copy);
    EXPECT_STREQ(original.c_str(), "abcde");
    // A count of 1 shows that the copy has let go of the shared representation.
    EXPECT_EQ(original.GetRefCount(), 1);
    EXPECT_STREQ(copy.c_str(), c.expect);
  }
}

TEST(CowStringSharing, ConcatenationAndSubstringMakeNewValues) {
  cow_String a("path");
  cow_String b = a + "\\" + cow_String("file.txt");
  EXPECT_STREQ(b.c_str(), "path\\file.txt");
  EXPECT_STREQ(a.c_str(), "path");
  EXPECT_EQ(b.Length(), 13);
  EXPECT_STREQ(b.Substring(5, 4).c_str(), "file");
  // A count past the end is cut to the eight characters left, and a start equal to the length
  // gives an empty text.
  EXPECT_STREQ(b.Substring(5, 100).c_str(), "file.txt");
  EXPECT_TRUE(b.Substring(13, 1).IsEmpty());
  EXPECT_EQ(b.rfind("\\"), 4);
  // rfind goes backwards from its start: the backslash is at 4, so from 3 there is none, and the
  // answer for none is the length, 13.
  EXPECT_EQ(b.rfind("\\", 3), 13);
  EXPECT_EQ(b.find(cow_String("file")), 5);
  EXPECT_EQ(b.find(cow_String()), 0);
  EXPECT_EQ(b.find("zzz"), 13);
}

TEST(CowStringSharing, EmptyValuesAndNumbers) {
  cow_String none;
  cow_String empty("");
  // The cast selects the text constructor; a plain 0, as further down, gives the text "0".
  cow_String nullText(static_cast<char const*>(nullptr));
  for (cow_String const* s : {&none, &empty, &nullText}) {
    EXPECT_EQ(s->Length(), 0);
    EXPECT_TRUE(s->IsEmpty());
    EXPECT_STREQ(s->c_str(), "");
  }
  EXPECT_TRUE(none.IsNull());
  // With PreSize the 16 is a size and not a number to print: the text is empty, yet a
  // representation exists.
  cow_String presized(16, atr_StringBase::PreSize);
  EXPECT_TRUE(presized.IsEmpty());
  EXPECT_FALSE(presized.IsNull());
  EXPECT_STREQ(cow_String(0).c_str(), "0");
  EXPECT_STREQ(cow_String(-17).c_str(), "-17");
  // This value is above INT32_MAX, so it must be converted as unsigned to avoid a minus sign.
  EXPECT_STREQ(cow_String(3000000000u).c_str(), "3000000000");
  EXPECT_STREQ(cow_String(0.5f).c_str(), "0.5");
  EXPECT_STREQ(cow_String(1.25).c_str(), "1.25");
}

}  // namespace
