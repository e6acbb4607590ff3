/*
 * Checks the text a report document writes to its stream in HTML, plain text and comma-separated
 * modes. The constructor writes the head and the destructor the tail, so block scopes decide when
 * each appears. Take hands over what was written since the last call, and the tests call it to
 * discard output they don't compare.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "nex/nex_AssertException.h"
#include "report_fixture.h"
#include "uti/uti_ReportDocument.h"

namespace {

using Mode = uti_ReportEnum::uti_ReportMode;

std::string Dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }

class ReportDocument : public ReportTest {};

TEST_F(ReportDocument, HeadAndTailInEveryMode) {
  struct Case {
    Mode mode;
    char const* title;
    std::string head, tail;
  } const cases[] = {
      {uti_ReportEnum::Html, "Loads", "<html><head><title>\nLoads\n</title></head><body>\n", "</body></html>\n"},
      {uti_ReportEnum::Html, "", "<html><head><title>\n</title></head><body>\n", "</body></html>\n"},
      {uti_ReportEnum::PlainText, "Loads", "Loads\n", ""},
      {uti_ReportEnum::PlainText, "", "", ""},
      {uti_ReportEnum::CommaSeparated, "Loads", "Loads\n", ""},
      {static_cast<Mode>(7), "Loads", "Loads\n", ""},
  };
  for (Case const& c : cases) {
    {
      uti_ReportDocument doc(c.title, c.mode, m_Stream);
      EXPECT_EQ(Take(), c.head) << c.mode;
    }
    // The document was destroyed at the end of the block above, so only the tail is left to take.
    EXPECT_EQ(Take(), c.tail) << c.mode;
  }
}

TEST_F(ReportDocument, TextLineEndsAndRules) {
  struct Case {
    Mode mode;
    int percent;
    char const* label;
    std::string rule;
  } const cases[] = {
      {uti_ReportEnum::PlainText, 100, "", "\n" + Dashes(79) + "\n"},
      {uti_ReportEnum::PlainText, 50, "label", "\nlabel" + Dashes(34) + "\n"},
      {uti_ReportEnum::PlainText, 0, "label", "\nlabel\n"},
      {uti_ReportEnum::PlainText, 5, "a longer label", "\na longer label\n"},
      {uti_ReportEnum::PlainText, -50, "x", "\nx\n"},
      {uti_ReportEnum::CommaSeparated, 10, "", "\n" + Dashes(7) + "\n"},
      {uti_ReportEnum::Html, 75, "anything", "\n<hr width=75%>\n"},
  };
  // The full width is 79 columns and the label counts towards it: 50 percent gives 39, less 5 for
  // "label" leaves 34 dashes. When the label is longer than the share, or the percentage is
  // negative, no dashes follow.
  for (Case const& c : cases) {
    uti_ReportDocument doc("", c.mode, m_Stream);
    Take();
    doc.HorLine(c.percent, c.label);
    EXPECT_EQ(Take(), c.rule) << c.mode << " " << c.percent;
  }
  {
    uti_ReportDocument doc("", uti_ReportEnum::Html, m_Stream);
    Take();
    doc << "<b>bold</b>" << endl;
    doc.Endl();
    EXPECT_EQ(Take(), "<b>bold</b><br>\n<br>\n");
  }
  // Drops the tail written when the HTML document above was destroyed.
  Take();
  uti_ReportDocument doc("", uti_ReportEnum::CommaSeparated, m_Stream);
  doc << "a, b" << endl;
  EXPECT_EQ(Take(), "a, b\n");
}

TEST_F(ReportDocument, HugePercentagesDoNotOverflow) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  // 28000000 * 79 is past the range of int.
  doc.HorLine(28000000, "");
  std::string const rule = Take();
  // 28000000 * 79 / 100 is 22120000 dashes, plus a newline at each end.
  EXPECT_EQ(rule.size(), 22120000u + 2);
  EXPECT_EQ(rule.find_first_not_of('-', 1), rule.size() - 1);
  doc.HorLine(INT_MIN, "x");
  EXPECT_EQ(Take(), "\nx\n");
}

TEST_F(ReportDocument, OneTableAtATime) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  doc.AttachTable();
  try {
    doc.AttachTable();
    FAIL() << "a second table was attached";
  } catch (nex_AssertException const& e) {
    EXPECT_STREQ(e.GetValue().c_str(), "!hasTable");
  }
  doc.DetachTable();
  doc.AttachTable();
  doc.DetachTable();
  // With an empty title there is no head either, so attaching and detaching must write nothing
  // themselves.
  EXPECT_EQ(Take(), "");
}

}  // namespace
