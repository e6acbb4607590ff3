/*
 * Checks where the pretty printer ends its lines and how it indents them. Each test sends text,
 * control codes or manipulators to a printer over a memory stream and compares what reached the
 * stream. Text stays in the printer until its line ends, so a test ends the last line with endl or
 * Flush before it takes the output. Throughout, a line has room for the width less the indentation
 * of the current level.
 */
#include <gtest/gtest.h>

#include <string>

#include "pnt/pnt_printList.h"
#include "pnt_capture.h"

namespace {

using P = pnt_PrettyPrint;

// At level 1 a line of 20 has room for 18 characters after its two spaces. "[100, 101, 102, "
// takes 16, so "103" does not fit and the line ends after the last separator, whose space stays at
// the end.
TEST(LineBreaking, IntListBreaksAtTheLatestSeparatorAndIndentsEveryLine) {
  pnt_Capture c(20, 2);
  int values[12];
  for (int i = 0; i < 12; ++i) values[i] = 100 + i;
  pnt_printList(c.m_Printer, ",", values, 12);
  c.m_Printer.Flush();
  EXPECT_EQ(c.Take(),
            "  [100, 101, 102, \n"
            "  103, 104, 105, \n"
            "  106, 107, 108, \n"
            "  109, 110, 111]\n");
}

// A null separator leaves just the space between elements, and a count of zero prints empty
// brackets from a null array.
TEST(LineBreaking, ListsOfEachElementTypeFitOnOneLine) {
  pnt_Capture c(80, 2);
  unsigned const u[] = {1, 4294967295u};
  float const f[] = {1.5f, 2.0f};
  double const d[] = {0.25, 1e10};
  pnt_printList(c.m_Printer, ";", u, 2);
  pnt_printList(c.m_Printer, nullptr, f, 2);
  pnt_printList(c.m_Printer, ",", d, 2);
  pnt_printList(c.m_Printer, ",", static_cast<int const*>(nullptr), 0);
  c.m_Printer.Flush();
  EXPECT_EQ(c.Take(), "  [1; 4294967295][1.5 2.][0.25, 1e+10][]\n");
}

// Each case feeds its text (with control codes) to a fresh printer, then
// flushes it.
struct BreakCase {
  char const* m_Name;
  unsigned m_Width;
  unsigned m_Indent;
  // The letter straight after the escape byte belongs to the code: "\033ccccc" is a conditional
  // break followed by four letters of text.
  char const* m_Text;
  char const* m_Expected;
};

BreakCase const kBreakCases[] = {
    {"WordLongerThanTheLineIsCutAndContinuesAtColumnZero", 7, 2, "\033tabcdefghijkl", "  abcde\nfghij\nkl\n"},
    {"OuterGroupBreaksBeforeInner", 12, 0, "\033{aa \033o\033{bb \033occcccccccccc\033}\033}",
     "aa \nbb \n" "cccccccccccc\n"},
    {"LaterOptionalBreakOfTheOuterGroupReplacesTheInnerOnes", 12, 0,
     "\033{aa \033o\033{bb \033occ\033} \033odddddd\033}", "aa bb cc \ndddddd\n"},
    {"NewlineAndForcedBreakIndentTheNextLine", 20, 4, "\033ta\nb\033nc", "    a\n    b\n    c\n"},
    {"ConditionalBreaksStayQuietWhileTheLineFits", 20, 0, "\033{aaaa\033cbbbb\033ccccc\033}", "aaaabbbbcccc\n"},
    // The first conditional break is chosen; the second was written after
    // the group's close lowered the line depth, so it stays quiet.
    {"BrokenGroupBreaksAtItsConditionalBreak", 20, 0, "\033{aaaaaaaa\033cbbbbbbbb\033ccccccccc\033}",
     "aaaaaaaa\nbbbbbbbbcccccccc\n"},
    {"ConditionalBreaksOfABrokenGroupAllBreakWhenTheLineDepthHolds", 20, 0,
     "\033{aaaaaaaa\033cbbbbbbbb\033ccccccccc\033n\033}", "aaaaaaaa\nbbbbbbbb\ncccccccc\n\n"},
    // Breaking at the conditional break before "abc" leaves the new line as
    // full as the old one: it is cut before "d" instead of growing past 3.
    {"TextHeldAfterABreakThatStillFillsTheLineIsCut", 3, 0, "\033{\033cabcd\033}", "\nabc\nd\n"},
    {"ConditionalBreakAtTheLineDepthActsAsForced", 20, 0, "x\033ny\033cz", "x\ny\nz\n"},
    {"EscapeBeforeAnOrdinaryByteIsText", 20, 0, "a\033xb", "a\033xb\n"},
    {"EscapeAtTheEndIsText", 20, 0, "a\033", "a\033\n"},
    {"SpaceBreakIndentedGroupAndUnindent", 10, 2, "\033t\033{one \033otwo \033othree\033}\033u four",
     "  one two \n  three four\n"},
};

// GoogleTest finds this overload through the parameter's type; without it a failure would show the
// raw bytes of the struct.
void PrintTo(BreakCase const& k, std::ostream* os) { *os << k.m_Name; }

class BreakTable : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakTable, PrintsTheExpectedLines) {
  BreakCase const& k = GetParam();
  pnt_Capture c(k.m_Width, k.m_Indent);
  c.m_Printer << k.m_Text << endl;
  EXPECT_EQ(c.Take(), k.m_Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BreakTable, ::testing::ValuesIn(kBreakCases),
                         [](auto const& info) { return std::string(info.param.m_Name); });

TEST(LineBreaking, ManipulatorsWriteTheirControlCodes) {
  pnt_Capture a(10, 2), b(10, 2);
  a.m_Printer << P::OpenIndentedGroup << "one" << P::SpaceBreak << "two" << P::SpaceBreak << "three"
              << P::CloseIndentedGroup << " four" << endl;
  b.m_Printer << P::Indent << P::OpenGroup << "one " << P::OptionalBreak << "two " << P::OptionalBreak << "three"
              << P::CloseGroup << P::Unindent << " four" << P::NewLine << "x" << endl;
  EXPECT_EQ(a.Take(), "  one two \n  three four\n");
  EXPECT_EQ(b.Take(), "  one two \n  three four\nx\n");
}

TEST(LineBreaking, PointerAndMarkerAreGroupsEndingInABreak) {
  pnt_Capture c(80, 2);
  c.m_Printer.PrintPtr(4294967295u);
  c.m_Printer.PrintMarker(7);
  c.m_Printer << "x";
  c.m_Printer.Flush();
  EXPECT_EQ(c.Take(), "  <PointerAt 4294967295> <Marker 7>= x\n");
}

TEST(LineBreaking, DebugSectionHeadsWithTheLocationAndEndsWithEmptyLines) {
  pnt_Capture c(78, 2);
  c.m_Printer.StartDebug("src/file.cpp", 632);
  c.m_Printer << "word" << endl;
  c.m_Printer.EndDebug();
  EXPECT_EQ(c.Take(), "src/file.cpp.632: \n  word\n\n\n");
}

TEST(LineBreaking, OutputWaitsForTheLineEndAndPendingTextIsDroppedWithThePrinter) {
  aio_ostrstream s;
  {
    pnt_PrettyPrint p(s, 20, 2);
    p << "kept";
    // Starts at -1 so that the 0 expected below must come from the call.
    int32_t length = -1;
    mem_Free(s.adoptString(&length));
    EXPECT_EQ(length, 0);
    p << P::NewLine << "dropped";
  }
  int32_t length = 0;
  char* text = s.adoptString(&length);
  EXPECT_EQ(std::string(text, size_t(length)), "kept\n");
  mem_Free(text);
}

// SetWidth keeps "abc" pending and returns to level 0. The next ten letters make 13 characters,
// which are cut after 10; the two spaces in front of "abc" do not count against the new width.
TEST(LineBreaking, SetWidthWritesALineEndAndAppliesTheNewWidth) {
  pnt_Capture c(5, 2);
  c.m_Printer << P::Indent << "abc";
  c.m_Printer.SetWidth(10);
  EXPECT_EQ(c.Take(), "\n");
  c.m_Printer << "defghijklm" << endl;
  // The pending "abc" was written at level 1; the new text at level 0.
  EXPECT_EQ(c.Take(), "  abcdefghij\nklm\n");
}

TEST(LineBreaking, LongRunsGoPastTheOldFixedLimits) {
  // 5000 characters pending in one line.
  pnt_Capture wide(100000, 2);
  std::string word(5000, 'w');
  wide.m_Printer << word.c_str() << endl;
  EXPECT_EQ(wide.Take(), word + "\n");

  // A thousand nested groups, each with an optional break, on a line of 4:
  // far more candidates than the width. Each full line breaks at the oldest.
  pnt_Capture narrow(4, 0);
  for (int i = 0; i < 1000; ++i) narrow.m_Printer << P::OpenGroup << "a" << P::OptionalBreak;
  for (int i = 0; i < 1000; ++i) narrow.m_Printer << P::CloseGroup;
  narrow.m_Printer.Flush();
  std::string expected;
  // The fifth letter overflows the line, which then breaks after its first letter and keeps four.
  // Letters 5 to 1000 each cause one such break, 996 in all, and the last four letters remain for
  // Flush.
  for (int i = 0; i < 996; ++i) expected += "a\n";
  expected += "aaaa\n";
  EXPECT_EQ(narrow.Take(), expected);
}

// If the level could fall below zero, the single Indent would not bring "cd" to column 3. "ab" was
// written before that Indent and so stays at column zero.
TEST(LineBreaking, UnbalancedClosesAndUnindentsStopAtZero) {
  pnt_Capture c(6, 3);
  c.m_Printer << P::Unindent << P::Unindent << P::CloseGroup << P::CloseGroup << "ab" << P::Indent << P::NewLine
              << "cd" << endl;
  EXPECT_EQ(c.Take(), "ab\n   cd\n");
}

}  // namespace
