/*
 * Checks how utl_Stream lays out numbers and lines by letting it write into RecordingStream, which
 * keeps the text and the position of each flush. Number formats one real through a fresh stream,
 * while StreamFixture shares one stream with a line width of 20 across the steps of a test, so
 * there the order of the writes matters. Text written after an optional break is held back until
 * it is known whether it fits on the line. Real formats are compared with fixed texts and with
 * Python, which applies the same corrections to its own output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "utl/utl_Stream.h"
#include "utl/utl_StreamSmallReal.h"
#include "utl_test_support.h"
#include "vessik/aio_ostream.h"

namespace {

// Keeps what is written and marks each flush with '|' in the text.
class RecordingStream : public aio_ostream {
 public:
  RecordingStream() : aio_ostream(true) {}
  std::string m_Text;

 protected:
  void WriteBytes(char const* bytes, size_t n) override { m_Text.append(bytes, n); }
  void FlushBytes() override { m_Text += '|'; }
};

// What the stream wrote, without the flush marks.
std::string Plain(RecordingStream const& s) {
  // A '|' that the test itself wrote is dropped along with the flush marks, which is why texts
  // written with separators are expected without them.
  std::string out;
  for (char c : s.m_Text)
    if (c != '|') out += c;
  return out;
}

struct StreamFixture : ::testing::Test {
  RecordingStream target;
  utl_Stream stream{target, 20, 4, 6};
};

// The line width of 80 and the fresh stream keep earlier output from affecting the result; only
// the number's own text comes back.
std::string Number(double value, int width, int precision) {
  RecordingStream target;
  utl_Stream stream(target, 80, 6, 6);
  stream.Print(value, width, precision);
  return Plain(target);
}

TEST_F(StreamFixture, IntegersAndRealsGoldenTexts) {
  stream.Print(42, 5);
  stream << "|";
  stream << 42.0;
  stream << "|";
  stream.Print(1.5e5, 0, 2);
  stream << "|";
  stream.Print(1.5e5, 10, 2);
  stream << "|";
  stream.Print(7u, 3);
  stream << "|" << -3 << "|" << 4000000000u << "|" << 0.25f << "|" << cow_String("end");
  EXPECT_EQ(Plain(target), "   42" "42." "1.5e+05" "   1.5e+05" "  7" "-3" "4000000000" "0.25" "end");
  // With a width given, precision 0 acts as one significant digit, as in printf, so 42 becomes
  // 4e+01, padded to 7.
  EXPECT_EQ(Number(42, 7, 0), "  4e+01");
  // The point takes the place of one leading blank: "    42" becomes "   42." and stays 6 wide.
  EXPECT_EQ(Number(42, 6, 3), "   42.");
  EXPECT_EQ(Number(0, 0, 0), "0.");
}

TEST_F(StreamFixture, HeldTextsBreakTheLineWhenTheyNoLongerFit) {
  stream.OptionalLineBreak();
  stream << "0123456789";
  EXPECT_EQ(target.m_Text, "");
  // 10 held characters plus these 15 make 25, more than 20, so the pending break becomes a newline
  // and both texts follow it.
  stream << "abcdefghijklmno";
  EXPECT_EQ(Plain(target), "\n0123456789abcdefghijklmno");
  // The break is taken; the count now holds both texts, so the next break
  // holds nothing back that would fit.
  stream.OptionalLineBreak();
  // The line already holds 25 characters, so even one more does not fit and the break is taken at
  // once.
  stream << "x";
  EXPECT_EQ(Plain(target), "\n0123456789abcdefghijklmno\nx");
  stream << endl;
  EXPECT_EQ(Plain(target), "\n0123456789abcdefghijklmno\nx\n");
}

TEST_F(StreamFixture, HeldTextsThatFitStayOnTheLine) {
  stream << "ab";
  stream.OptionalLineBreak();
  // The 6 held characters follow the 2 already written; 8 fit, but the text stays held because
  // more may come.
  stream << "cde" << "fgh";
  EXPECT_EQ(target.m_Text, "ab");
  // A second optional break writes what was held; the break stays pending.
  stream.OptionalLineBreak();
  EXPECT_EQ(target.m_Text, "abcdefgh");
  stream << "0123456789ab";  // 8 + 12 = 20 still fits
  EXPECT_EQ(target.m_Text, "abcdefgh");
  // A forced break settles the pending one: the held text still fits, so it goes out on the same
  // line, and only then comes the newline.
  stream.LineBreak();
  EXPECT_EQ(Plain(target), "abcdefgh0123456789ab\n");
}

TEST_F(StreamFixture, FlushWritesTheHeldTextWithoutANewline) {
  stream.OptionalLineBreak();
  stream << "held";
  stream.Flush();
  EXPECT_EQ(target.m_Text, "held|");
  // Still pending, and the count starts again from 0.
  stream << "0123456789012345";
  EXPECT_EQ(target.m_Text, "held|");
  // 16 held characters plus 5 make 21, one too many, so the break that was pending before the
  // flush is taken now.
  stream << "abcde";
  EXPECT_EQ(Plain(target), "held\n0123456789012345abcde");
}

TEST_F(StreamFixture, UnbrokenOutputFlushesEvery501Characters) {
  std::string const line(100, 'x');
  // No optional break is pending, so the text goes straight through although it is far longer than
  // the line width.
  for (int i = 0; i < 5; ++i) stream << line.c_str();
  EXPECT_EQ(target.m_Text.find('|'), std::string::npos);
  stream << "y";
  EXPECT_EQ(target.m_Text, std::string(500, 'x') + "y|");
  for (int i = 0; i < 5; ++i) stream << line.c_str();
  // The 502 are 501 characters and one flush mark. The next 500 add no mark, which shows that the
  // count restarted at the flush.
  EXPECT_EQ(target.m_Text.size(), 502u + 500u);
  stream << "zz";
  EXPECT_EQ(target.m_Text.back(), '|');
}

TEST_F(StreamFixture, SmallRealsPrintAsZeroInsideTheGuard) {
  {
    utl_StreamSmallReal guard(stream, 1e-10);
    // Magnitudes below the limit print as zero, whatever their sign. The limit itself is not below
    // it and keeps its digits, and NaN keeps its text.
    stream << 3e-12 << " " << -3e-12f << " " << 1e-10 << " " << std::nan("");
  }
  // The end of the inner scope destroyed the guard, so small values print in full again.
  stream << " " << 3e-12;
  {
    // No magnitude lies below a negative limit, so this guard suppresses nothing.
    utl_StreamSmallReal off(stream, -1);
    stream << " " << 3e-12;
  }
  EXPECT_EQ(Plain(target), "0. 0. 1e-10 nan. 3e-12 3e-12");
}

TEST(FormattedStream, InfinityAndNaNTexts) {
  double const inf = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Number(inf, 0, 0), "inf.");
  EXPECT_EQ(Number(-inf, 0, 0), "-inf.");
  EXPECT_EQ(Number(nan, 0, 0), "nan.");
  EXPECT_EQ(Number(-nan, 0, 0), "-nan.");
  EXPECT_EQ(Number(inf, 6, 3), "  inf.");
  // The text is already longer than the width, so there is no leading blank to give up and the
  // point lengthens it.
  EXPECT_EQ(Number(nan, 2, 3), "nan.");
}

TEST(FormattedStream, FixNumericStringRules) {
  struct Case {
    char const* text;
    int width;
    size_t extra;  // bytes of room past the terminator
    char const* want;
  } const cases[] = {
      {"   42", 5, 1, "  42."},
      {"42", 0, 1, "42."},
      {"42", 0, 0, "42"},       // no room: unchanged
      {"   42", 5, 0, "   42"},
      {"1e+005", 0, 0, "1e+05"},
      {"1e+005", 6, 0, " 1e+05"},
      {"-1.5e-007", 9, 0, " -1.5e-07"},
      {"1e+100", 6, 0, "1e+100"},  // a three-digit exponent that is not padding
      {"1e+05", 5, 0, "1e+05"},
      {"1.5", 3, 0, "1.5"},
      {"", 0, 1, "."},
  };
  for (Case const& c : cases) {
    std::vector<char> buffer(c.text, c.text + std::strlen(c.text) + 1);
    // The spare bytes hold '#' instead of zeros, so an added point passes only if a new terminator
    // is written after it.
    buffer.resize(buffer.size() + c.extra, '#');
    // The size passed counts the terminator: "42" with one extra byte is 4, just enough for "42."
    // and its end.
    utl_Stream::FixNumericString(buffer.data(), c.width, buffer.size());
    EXPECT_STREQ(buffer.data(), c.want) << c.text << " width " << c.width;
  }
}

// The formats of each width and precision, fixed by the same rules, as
// Python formats them.
TEST(FormattedStream, RealsAgreeWithPythonFormatting) {
  std::vector<std::string> const values = {"0.0",     "42.0",    "-42.0",   "150000.0", "1e100",     "1e-300",
                                           "3.141592653589793", "-2.5e-07", "123456789.0", "1e-05", "0.1",
                                           "1e16",    "5e-324",  "1.7976931348623157e308", "-0.0", "999999.5"};
  std::vector<int> const widths = {0, 1, 5, 10, 61, 100, -7};
  std::vector<int> const precisions = {0, 1, 2, 6, 17, 40};
  // The program restates the rules of FixNumericString: a text with neither point nor exponent
  // gets a point, in exchange for a leading blank if there is one, and a padding zero in a
  // three-digit exponent is removed. Width 0 leaves the width out of the format, and width 0 with
  // precision 0 uses plain %g.
  std::string command =
      "python3 -c 'import sys\n"
      "def fix(t, w):\n"
      "  if \".\" not in t and \"e\" not in t:\n"
      "    t += \".\"\n"
      "    return t[1:] if t[0] == \" \" else t\n"
      "  e = t.find(\"e\")\n"
      "  if len(t) >= 4 and e >= 0 and len(t) - e == 5 and t[e + 2] == \"0\":\n"
      "    t = t[:e + 2] + t[e + 3:]\n"
      "    if w: t = \" \" + t\n"
      "  return t\n"
      "for a in sys.argv[1:]:\n"
      "  w, p, v = a.split(\",\"); w = int(w); p = int(p); v = float(v)\n"
      "  t = \"%*.*g\" % (w, p, v) if w else (\"%.*g\" % (p, v) if p else \"%g\" % v)\n"
      "  print(\"[\" + fix(t, w) + \"]\")' ";
  struct Case {
    int width, precision;
    double value;
  };
  std::vector<Case> cases;
  for (std::string const& v : values)
    for (int w : widths)
      for (int p : precisions) {
        // Each case enters the command and the vector in the same step, so output line i belongs
        // to cases[i]. The 16 values, 7 widths and 6 precisions make 672 cases.
        command += " " + std::to_string(w) + "," + std::to_string(p) + "," + v;
        cases.push_back({w, p, std::strtod(v.c_str(), nullptr)});
      }
  auto const out = CommandOutput(command);
  ASSERT_TRUE(out) << "python3 is the oracle";
  std::istringstream lines(*out);
  size_t i = 0;
  for (std::string line; std::getline(lines, line); ++i) {
    // This stops surplus lines from indexing past the vector; the check after the loop catches
    // missing ones.
    ASSERT_LT(i, cases.size());
    Case const& c = cases[i];
    EXPECT_EQ("[" + Number(c.value, c.width, c.precision) + "]", line)
        << c.value << " width " << c.width << " precision " << c.precision;
  }
  EXPECT_EQ(i, cases.size());
}

}  // namespace
