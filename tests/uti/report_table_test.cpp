/*
 * Runs uti_ReportTable in plain-text, HTML and comma-separated mode and compares the exact text it
 * writes into the fixture's memory stream. A test opens a document on that stream, builds a table
 * on the document and sends cells through chained calls, with Endl closing a row. Take returns
 * what was written since the last Take and empties the stream, so it serves both to check output
 * and to drop output a test does not care about. A table must be gone before its document takes
 * another one, which is why many tests use inner blocks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "nex/nex_AssertException.h"
#include "report_fixture.h"
#include "uti/uti_ReportTable.h"

namespace {

using Mode = uti_ReportEnum::uti_ReportMode;

class ReportTable : public ReportTest {
 protected:
  // The two-column table with a rule under its header and one data row.
  std::string NameValueTable(Mode mode) {
    {
      uti_ReportDocument doc("", mode, m_Stream);
      // Drops what the document writes on opening, so that the returned text begins with the
      // table.
      Take();
      uti_ReportTable t(doc, "", "  ");
      // A negative width aligns left and a positive one right: alpha gets three blanks after it to
      // fill 8, and 3.5 gets seven before it to fill 10.
      t.Column("Name", -8).Column("Value", 10).Endl();
      t.HeadLine(false, '-').Endl();
      t.Out("alpha").Out(3.5).Endl();
    }
    // The text is taken after the block because the table and then the document write their
    // closing parts when they are destroyed.
    std::string text = Take();
    // The document's end tags come last, so cutting off their length leaves the table's own
    // output.
    if (mode == uti_ReportEnum::Html) text.erase(text.size() - std::string("</body></html>\n").size());
    return text;
  }

  // Expects the call to raise nex_AssertException with the text and to
  // write nothing.
  template <class Call>
  void ExpectAssert(Call const& call, char const* text, char const* file = "uti/impl/uti_ReportTable.cpp") {
    // Empties the stream first, so that the final check sees what the call itself wrote.
    Take();
    try {
      call();
      ADD_FAILURE() << "no exception for " << text;
    } catch (nex_AssertException const& e) {
      EXPECT_STREQ(e.GetValue().c_str(), text);
      // The report must name the source file of the assertion. The default fits checks made by the
      // table; a check made by the document needs its own file passed in.
      EXPECT_NE(std::string(e.DeveloperReport().c_str()).find(file), std::string::npos)
          << e.DeveloperReport().c_str();
    }
    EXPECT_EQ(Take(), "");
  }
};

TEST_F(ReportTable, PlainTextTable) {
  // Headings are centred whatever the sign of the width, with an odd blank going to the left:
  // Value in 10 characters has three blanks before it and two after.
  EXPECT_EQ(NameValueTable(uti_ReportEnum::PlainText),
            "    Name      Value  \n"
            "  -------- ----------\n"
            "  alpha           3.5\n");
}

TEST_F(ReportTable, HtmlTable) {
  // HeadLine writes nothing in HTML, but the Endl after it still writes a row end, hence the
  // second closing tag. The body defaults to right alignment, so the left-aligned column alone
  // carries an align attribute.
  EXPECT_EQ(NameValueTable(uti_ReportEnum::Html),
            "<table border>\n"
            "<tr><th align=center>  Name  <th align=center>   Value  </tr>\n"
            "</tr>\n"
            "<tbody align=right>\n"
            "<tr><td align=left>alpha   <td>       3.5</tr>\n"
            "</table>\n");
}

TEST_F(ReportTable, CommaSeparatedTable) {
  // Cells keep their padding and indent in this mode, and the divider is a comma and a blank. The
  // rule leaves an empty line without indent.
  EXPECT_EQ(NameValueTable(uti_ReportEnum::CommaSeparated),
            "    Name  ,    Value  \n"
            "\n"
            "  alpha   ,        3.5\n");
}

TEST_F(ReportTable, CaptionsAndFooters) {
  {
    uti_ReportDocument html("", uti_ReportEnum::Html, m_Stream);
    Take();
    uti_ReportTable t(html, "Results", "  ");
    // The caption goes out from the constructor, before the first cell.
    EXPECT_EQ(Take(), "<table border>\n<caption><strong>Results</strong>\n");
    t.Out("x").Endl();
    Take();
    t.Finish("");
    EXPECT_EQ(Take(), "</table>\n");
    t.Finish("again");  // a closed table: nothing
    EXPECT_EQ(Take(), "");
    // Reuse makes a closed table writable again, and its empty title writes no caption. The footer
    // follows the closing tag, indented by the two blanks given to the constructor.
    t.Reuse("").Out("y").Finish("done");  // the open line ends first
    EXPECT_EQ(Take(), "<table border>\n<tbody align=right>\n<tr><td>y</tr>\n</table>\n  done\n");
  }
  // Drops the end tags that the HTML document wrote when its block ended.
  Take();
  {
    uti_ReportDocument plain("", uti_ReportEnum::PlainText, m_Stream);
    uti_ReportTable t(plain, "Results", "> ");
    t.Out("z");
    t.Finish("footer");
  }
  // The title stands without the prefix, while the row and the footer take it. Row z had no Endl,
  // so Finish ended its line.
  EXPECT_EQ(Take(), "Results\n> z\n> footer\n");
}

TEST_F(ReportTable, NumberCells) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  uti_ReportTable t(doc, "", "");
  // A whole double gets a trailing .0, unlike the int 42 below and unlike 1e+20, which is already
  // in exponent form.
  t.Out(2.0).Endl();
  t.Out(1e20).Endl();
  t.Out(0.1).Endl();
  // A float must be written with its own six digits: at the fifteen used for a double, 0.1f would
  // show as 0.100000001490116.
  t.Out(0.1f).Endl();
  t.Out(1.0f / 3).Endl();
  t.Out(1.0 / 3).Endl();
  // Negative zero loses its sign.
  t.Out(-0.0).Endl();
  t.Out(42).Endl();
  t.Out(std::numeric_limits<double>::infinity()).Endl();
  t.Out(-std::numeric_limits<float>::infinity()).Endl();
  t.Out(std::nan("")).Endl();
  t.Out(2.5e-7).Endl();
  // From here on, numbers whose magnitude lies below the threshold print as 0.0, for both types
  // and both signs.
  t.Zero(1e-6f);
  t.Out(5e-7).Endl();
  t.Out(-5e-7f).Endl();
  t.Out(1e-6).Endl();  // the threshold itself stays
  // Precision counts significant digits, so 3.14159 becomes 3.14 and not 3.142.
  t.Precision(3);
  t.Out(3.14159).Endl();
  t.Out(3.14159f).Endl();
  t.Precision(40);  // past the type's digits: its default
  t.Out(0.1).Endl();
  EXPECT_EQ(Take(),
            "2.0\n1e+20\n0.1\n0.1\n0.333333\n0.333333333333333\n0.0\n42\ninf\n-inf\nnan\n2.5e-07\n"
            "0.0\n0.0\n1e-06\n3.14\n3.14\n0.1\n");
}

TEST_F(ReportTable, ExtremaRows) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  uti_ReportTable t(doc, "", "");
  // One label column comes before two value columns; OutMax and OutMin count the value columns
  // from 0.
  t.CalcExtrema(1, 2);
  t.Out("A").Out(1.0).Out(5.0).Endl();
  t.Out("B").Out(3.0f).Out(2.0f).Endl();
  t.Out("C").Out(3.0).Out(2.0).Endl();  // equal values keep the first row
  Take();
  t.OutMax(0).Endl();
  t.OutMin(0).Endl();
  t.OutMax(1).Endl();
  t.OutMin(1).Endl();
  // Asking again gives the same row as the first time, so printing extrema rows has not changed
  // the records.
  t.OutMax(0).Endl();
  // A value is printed under its own column: A's 5.0 belongs to the second one, so an empty cell
  // and its divider come before it.
  EXPECT_EQ(Take(), "B 3.0\nA 1.0\nA  5.0\nB  2.0\nB 3.0\n");
  // With two value columns 0 and 1 are valid, so 2 and -1 are the nearest indexes outside the
  // range.
  ExpectAssert([&] { t.OutMax(2); }, "column >= 0 && column < m_Extrema.Length()");
  ExpectAssert([&] { t.OutMin(-1); }, "column >= 0 && column < m_Extrema.Length()");
}

TEST_F(ReportTable, ExtremaOfAColumnWithoutValues) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  uti_ReportTable t(doc, "", "");
  t.CalcExtrema(1, 2);
  // The row ends after its first value, so the second value column never receives one.
  t.Out("A").Out(1.0).Endl();
  Take();
  // The row of an empty record has no labels, so its value would sit in
  // the first value column's place: it must not change that record.
  t.OutMax(1).Endl();
  t.OutMin(1).Endl();
  t.OutMin(0).Endl();
  t.OutMax(0).Endl();
  // An empty record holds its starting values, the lowest float as maximum and the highest as
  // minimum. Had the printed row counted, the minimum of column 0 would now be -3.40282e+38
  // instead of A's 1.0.
  EXPECT_EQ(Take(), " -3.40282e+38\n 3.40282e+38\nA 1.0\nA 1.0\n");
}

TEST_F(ReportTable, WrappingAfterThreeCells) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  uti_ReportTable t(doc, "", "");
  // Lines break after three cells, and a continuation line begins with one empty cell. So 4.0
  // stands in the second column, ending at character 4 + 1 + 5 = 10.
  t.Format(4).Format(5).Format(6).MaxColumn(3, 1);
  t.CalcExtrema(0, 6);
  t.Out(1.0).Out(2.0).Out(3.0).Out(4.0).Out(5.0).Endl();
  EXPECT_EQ(Take(),
            " 1.0   2.0    3.0\n"
            "       4.0    5.0\n");
  // The fourth value went to the fourth record; the indent cell took the
  // fifth place, so the fifth value went to the sixth record.
  t.MaxColumn(0, 0);
  t.OutMax(3).Endl();
  t.OutMax(4).Endl();
  t.OutMax(5).Endl();
  std::string const rows = Take();
  EXPECT_NE(rows.find("4.0\n"), std::string::npos) << rows;
  // The record that the indent cell passed over still has its starting value.
  EXPECT_NE(rows.find("-3.40282e+38\n"), std::string::npos) << rows;
  EXPECT_EQ(rows.substr(rows.size() - 4), "5.0\n") << rows;
}

TEST_F(ReportTable, WrappingAfterEveryCell) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  uti_ReportTable t(doc, "", "");
  t.MaxColumn(1, 1);
  t.Out("a").Out("b").Out("c").Endl();
  EXPECT_EQ(Take(), "a\n b\n c\n");
  // The width is tested before a cell is added: abc has 3 characters, so de still joins and makes
  // 6, and f then starts a new line.
  t.MaxColumn(0, 0).MaxWidth(5, 0);
  t.Out("abc").Out("de").Out("f").Endl();  // a line may pass the width by its last cell
  EXPECT_EQ(Take(), "abc de\nf\n");
}

TEST_F(ReportTable, RulesSpansAndSkips) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  uti_ReportTable t(doc, "", "");
  t.Format(3).Format(4).Format(-2);
  // The spanning heading is centred in 3 + 1 + 4 = 8 characters, two columns and the divider
  // between them.
  t.Head("Both", 2).Head("L", 1).Endl();
  // With true the rule also fills the dividers, giving 3 + 1 + 4 + 1 + 2 = 11 characters. With
  // false it leaves gaps, but follows the headings, so the part under the span is 8 long.
  t.HeadLine(true, '=').Endl();
  t.HeadLine(false, '-').Endl();
  // A count of 0 takes the column's width, here three stars. A negative count draws that many
  // characters, two plus signs, without filling the column's four.
  t.Line(0, '*').Line(-2, '+').Line(0, '#').Endl();  // the third format is negative: no characters
  t.Out("x").Skip(-3).Out("y").Endl();
  // Skipping two columns puts z after 3 + 1 + 4 + 1 = 9 blanks. Skip(0) in the next row reaches
  // the same place through the indent of two set by MaxColumn.
  t.Skip(2).Out("z").Endl();
  t.MaxColumn(0, 2).Skip(0).Out("w").Endl();
  cow_List<cow_String> heads;
  heads.Append("a").Append("b");
  t.Head(heads).Endl();
  EXPECT_EQ(Take(),
            "  Both    L\n"
            "===========\n"
            "-------- --\n"
            "*** ++ \n"
            "  x         y \n"
            "         z \n"
            "         w \n"
            " a    b \n");
  EXPECT_STREQ(uti_ReportTable::Squote("it").c_str(), "'it'");
}

TEST_F(ReportTable, HtmlSpansAndLists) {
  uti_ReportDocument doc("", uti_ReportEnum::Html, m_Stream);
  uti_ReportTable t(doc, "", "");
  Take();
  t.Format(3).Format(4);
  t.Head("Both", 2).Endl();
  t.Line(2, '-');  // no rules in HTML
  cow_List<double> values;
  values.Append(1.5).Append(-2.0);
  // A list writes one cell per entry, and streaming endl into the table ends the row as Endl does.
  t.Out(values) << endl;
  EXPECT_EQ(Take(),
            "<tr><th align=center colspan=2>  Both  </tr>\n"
            "<tbody align=right>\n<tr><td>1.5<td>-2.0</tr>\n");
}

TEST_F(ReportTable, ResetDropsTheSettingsAndReuseKeepsThem) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  uti_ReportTable t(doc, "", "> ");
  t.Format(4).Divider("|").Precision(2);
  t.Out(1.234).Out("b").Endl();
  t.Reuse("next");
  t.Out(1.234).Out("b").Endl();
  // Reset also drops the prefix and the divider: 1.234 and b then stand side by side, unpadded and
  // with full digits.
  t.Reset("last");
  t.Out(1.234).Out("b").Endl();
  EXPECT_EQ(Take(), ">  1.2|   b\nnext\n>  1.2|   b\nlast\n1.234b\n");
}

TEST_F(ReportTable, ClosedTableRaisesAndWritesNothing) {
  uti_ReportDocument doc("", uti_ReportEnum::Html, m_Stream);
  uti_ReportTable t(doc, "", "");
  t.Finish("");
  ExpectAssert([&] { t.Out("x"); }, "isActive");
  ExpectAssert([&] { t.Out(1.5); }, "isActive");
  ExpectAssert([&] { t.Head("h", 1); }, "isActive");
  ExpectAssert([&] { t.Line(1, '-'); }, "isActive");
  ExpectAssert([&] { t.Endl(); }, "isActive");
  // A finished table still occupies its document while it exists, so a second one is refused, this
  // time by the document's own check.
  ExpectAssert([&] { uti_ReportTable second(doc, "", ""); }, "!hasTable", "uti/impl/uti_ReportDocument.cpp");
}

TEST_F(ReportTable, TablesFollowEachOther) {
  uti_ReportDocument doc("", uti_ReportEnum::PlainText, m_Stream);
  { uti_ReportTable first(doc, "first", ""); }
  { uti_ReportTable second(doc, "second", ""); }
  // The end of each block releases the document for the next table, and a title is written even
  // when no row follows.
  EXPECT_EQ(Take(), "first\nsecond\n");
}

}  // namespace
