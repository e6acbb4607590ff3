#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "command_output.h"
#include "uti/uti_NumFormat.h"

namespace {

uti_NumFormat Made(int kind, int precision, int round, bool keep) {
  uti_NumFormat f(static_cast<uti_FormatEnum>(kind));
  f.SetPrecision(precision);
  f.SetRoundDecimals(round);
  f.SetKeepBlanks(keep);
  return f;
}

std::string Text(uti_NumFormat const& f, double x) { return f.Format(x).c_str(); }
std::string Text(uti_NumFormat const& f, float x) { return f.Format(x).c_str(); }

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

constexpr int kEng = uti_Engineering;
constexpr int kAuto = uti_Automatic;
constexpr int kSci = uti_Scientific;

struct Example {
  int kind, precision, round;
  bool keep;
  double value;
  std::string text;
};

TEST(NumFormat, TextsOfTheDocumentedExamples) {
  double const inf = std::numeric_limits<double>::infinity();
  std::vector<Example> const examples = {
      // The engineering column of 17, blanks kept.
      {kEng, 6, 0, true, 1234.56, Blanks(6) + "1.23456E+03"},
      {kEng, 6, 0, true, -1234.56, Blanks(5) + "-1.23456E+03"},
      {kEng, 6, 0, true, 0.0123456, Blanks(5) + "12.3456E-03 "},
      {kEng, 6, 0, true, 123456789, Blanks(4) + "123.457E+06  "},
      {kEng, 6, 0, true, 5, Blanks(6) + "5." + Blanks(9)},
      {kEng, 6, 0, true, 0, Blanks(6) + "0." + Blanks(9)},
      // Blanks removed.
      {kEng, 6, 0, false, 1234.56, "1.23456E+03"},
      {kEng, 6, 0, false, 0.0123456, "12.3456E-03"},
      {kEng, 6, 0, false, 5, "5."},
      {kEng, 6, 0, false, 0, "0."},
      // A rounding of 1 to 3 decimals keeps a fraction unscaled.
      {kEng, 6, 2, true, 0.5, Blanks(6) + "0.5" + Blanks(8)},
      {kEng, 6, 0, false, 0.5, "500.E-03"},
      // Zeros stay when the value has more digits than are shown.
      {kEng, 6, 0, false, 1.0000001, "1.00000"},
      {kEng, 6, 0, false, 1e6, "1.E+06"},
      {kEng, 6, 0, false, -2e-300, "-2.E-300"},
      // Automatic and scientific.
      {kAuto, 6, 0, true, 1234.5, Blanks(6) + "1234.5"},
      {kAuto, 6, 0, true, 100, Blanks(9) + "100."},
      {kAuto, 6, 0, true, 1e10, Blanks(6) + "1.E+010"},
      {kSci, 6, 0, true, 1234.5, " 1.23450E+003"},
      {kSci, 1, 0, true, 0.001, " 1E-003."},
      {kSci, 6, 0, true, 1e-300, " 1.00000E-300"},
      // An unknown kind.
      {3, 6, 0, true, 1.5, "Format Error"},
      {-1, 6, 0, false, 1.5, "Format Error"},
      // A negative value that rounds to zero is a positive zero.
      {kEng, 6, 2, true, -0.001, Blanks(6) + "0." + Blanks(9)},
      {kAuto, 6, 2, false, -0.001, "0."},
      {kSci, 6, 2, false, -0.001, "0.00000E+000"},
      // A precision below 1 counts as 1; a negative rounding is no rounding.
      {kSci, 0, 0, true, 2.5, " 2E+000."},
      {kAuto, -5, 0, false, 2.5, "2."},
      {kAuto, 6, -3, false, 1.23456789, "1.23457"},
      // Non-finite values.
      {kAuto, 6, 0, true, inf, Blanks(9) + "INF"},
      {kAuto, 6, 0, true, -inf, Blanks(8) + "-INF"},
      {kSci, 6, 0, false, std::nan(""), "NAN"},
      {kEng, 6, 0, true, inf, Blanks(4) + "inf" + Blanks(10)},
      {kEng, 6, 0, true, -inf, Blanks(3) + "-inf" + Blanks(10)},
      {kEng, 6, 0, false, std::nan(""), "nan"},
      {kEng, 6, 2, false, inf, "inf"},
  };
  for (Example const& e : examples) {
    uti_NumFormat const f = Made(e.kind, e.precision, e.round, e.keep);
    EXPECT_EQ(Text(f, e.value), e.text) << "kind " << e.kind << " p " << e.precision << " r " << e.round
                                        << " value " << e.value;
  }
}

TEST(NumFormat, FloatVariantComputesInFloat) {
  // The float nearest 0.1 has the shortest text "0.1" as a float, so its
  // zeros go; as a double its text is long and they stay.
  uti_NumFormat const f = Made(kEng, 6, 0, false);
  EXPECT_EQ(Text(f, 0.1f), "100.E-03");
  EXPECT_EQ(Text(f, static_cast<double>(0.1f)), "100.000E-03");
  EXPECT_EQ(Text(Made(kAuto, 6, 0, false), 0.1f), "0.1");
  EXPECT_EQ(Text(Made(kEng, 6, 2, false), -0.001f), "0.");
  EXPECT_EQ(Text(Made(kEng, 6, 0, false), std::numeric_limits<float>::infinity()), "inf");
}

TEST(NumFormat, DefaultsGettersAndSetters) {
  uti_NumFormat f;
  EXPECT_EQ(f.GetNumFormat(), uti_Engineering);
  EXPECT_EQ(f.GetPrecision(), 6);
  EXPECT_EQ(f.GetRoundDecimals(), 0);
  EXPECT_TRUE(f.GetKeepBlanks());
  EXPECT_EQ(f.SetPrecision(-2), -2);  // stored as given
  EXPECT_EQ(f.GetPrecision(), -2);
  EXPECT_EQ(f.SetRoundDecimals(-1), -1);
  EXPECT_EQ(f.SetNumFormat(uti_Scientific), uti_Scientific);
  EXPECT_FALSE(f.SetKeepBlanks(false));
  uti_NumFormat const copy(f);
  EXPECT_EQ(copy.GetNumFormat(), uti_Scientific);
  EXPECT_EQ(copy.GetPrecision(), -2);
  EXPECT_FALSE(copy.GetKeepBlanks());
}

TEST(NumFormat, FormatDigitsReadsTheShownValue) {
  uti_NumFormat const f = Made(kEng, 3, 0, true);
  EXPECT_EQ(f.FormatDigits(3.14159), 3.14);
  EXPECT_EQ(f.FormatDigits(3.14159f), 3.14f);
  EXPECT_EQ(f.FormatDigits(3.14159, 3.14, 10.0), 3.14);  // not above the lower bound
  EXPECT_EQ(f.FormatDigits(3.14159, 3.0, 3.14), 3.14);
  EXPECT_EQ(f.FormatDigits(3.14159, 3.0, 4.0), 3.14);
  EXPECT_EQ(f.FormatDigits(1234.56), 1230.0);  // "1.23E+03"
  EXPECT_EQ(Made(kAuto, 1, 0, true).FormatDigits(1.7976931348623157e308), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Made(3, 6, 0, true).FormatDigits(5.0), 0.0);  // "Format Error" reads as 0
  EXPECT_EQ(Made(kSci, 1, 0, true).FormatDigits(0.001), 0.001);  // " 1E-003."
}

TEST(NumFormat, LongTextsHaveTheirFullLength) {
  // 1e300 rounded to 2 decimals, and precisions past the old buffers.
  std::string const rounded = Text(Made(kAuto, 60, 2, false), 1e300);
  EXPECT_EQ(rounded.size(), 66u);
  EXPECT_EQ(rounded.substr(0, 20), "1.000000000000000052");
  EXPECT_EQ(Made(kSci, 200, 0, true).Format(1.0 / 3).Length(), 207);  // " 3.3...3E-001"
  std::string const engineering = Text(Made(kEng, 100, 0, true), -1.0 / 3);
  EXPECT_EQ(engineering.size(), 205u);
  EXPECT_EQ(engineering[101], '.');
  EXPECT_EQ(Made(kAuto, 6, 400, false).FormatDigits(1e300), 1e300);
}

// The engineering column: at least 2p+5 wide; for finite values p+4
// characters from the point to the end, so points align, unless the
// mantissa and a three-digit exponent need more; and then the point at
// place p+1, once the precision leaves room for a sign and four digits.
TEST(NumFormat, EngineeringColumnHoldsForAnyValue) {
  std::mt19937_64 rng(20261219);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (i % 3 == 1) x = std::ldexp(static_cast<double>(rng() % 2000000) - 1000000, static_cast<int>(rng() % 60) - 40);
    int const p = 1 + static_cast<int>(rng() % 60);
    int const r = static_cast<int>(rng() % 204) - 3;
    bool const asFloat = i % 4 == 0;
    uti_NumFormat const f = Made(kEng, p, r, true);
    std::string const text = asFloat ? Text(f, static_cast<float>(x)) : Text(f, x);
    ASSERT_GE(text.size(), static_cast<size_t>(2 * p + 5)) << text;
    bool const finite = asFloat ? std::isfinite(static_cast<float>(x)) : std::isfinite(x);
    if (!finite) continue;
    size_t const point = text.find('.');
    ASSERT_NE(point, std::string::npos) << text;
    size_t const tail = text.size() - point;
    ASSERT_GE(tail, static_cast<size_t>(p + 4)) << text << " p " << p << " r " << r;
    if (tail > static_cast<size_t>(p + 4)) {
      ASSERT_NE(text.back(), ' ') << text;  // only a longer text passes the column
    } else if (p >= 4) {
      ASSERT_EQ(point, static_cast<size_t>(p + 1)) << text << " p " << p << " r " << r;
    }
  }
}

// Our automatic and scientific texts against Python's % formatting of the
// same conversion, given the same field, exponent and point mending.
std::string Mended(std::string text, int p, bool automatic) {
  size_t const e = text.find('E');
  if (e != std::string::npos) {
    size_t digits = e + 2;
    if (text.size() - digits == 2) text.insert(digits, 1, '0');
  }
  if (text.size() < static_cast<size_t>(p + 6)) text.insert(0, static_cast<size_t>(p + 6) - text.size(), ' ');
  if (text.find('.') == std::string::npos) {
    size_t const at = automatic ? text.find('E') : std::string::npos;
    text.insert(at == std::string::npos ? text.size() : at, 1, '.');
  }
  return text;
}

TEST(NumFormat, AutomaticAndScientificAgreeWithPython) {
  std::mt19937_64 rng(7);
  struct Case {
    bool automatic;
    int p;
    double x;
    bool asFloat;
  };
  std::vector<Case> cases;
  std::string cmd =
      "python3 -c 'import sys\n"
      "for a in sys.argv[1:]:\n"
      "  k, p, h = a.split(\":\")\n"
      "  print((\"%% .%sG\" if k == \"g\" else \"%% .%sE\") % (int(p) if k == \"g\" else int(p) - 1) % float.fromhex(h))'";
  for (int i = 0; i < 600; ++i) {
    Case c{};
    c.automatic = i % 2 == 0;
    c.p = 1 + static_cast<int>(rng() % 20);
    c.asFloat = i % 3 == 0;
    do {
      uint64_t bits = rng();
      std::memcpy(&c.x, &bits, sizeof c.x);
      if (i % 5 < 2) c.x = std::ldexp(static_cast<double>(rng() % 100000) - 50000, static_cast<int>(rng() % 40) - 20);
      if (c.asFloat) c.x = static_cast<float>(c.x);
    } while (!std::isfinite(c.x));
    char hex[64];
    std::snprintf(hex, sizeof hex, "%a", c.x);
    cmd += std::string(" ") + (c.automatic ? "g" : "e") + ":" + std::to_string(c.p) + ":" + hex;
    cases.push_back(c);
  }
  std::optional<std::string> const output = plintor_CommandOutput(cmd);
  ASSERT_TRUE(output.has_value()) << "python3 is the oracle";
  std::string const& out = *output;
  size_t pos = 0;
  for (Case const& c : cases) {
    size_t const end = out.find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    std::string const expected = Mended(out.substr(pos, end - pos), c.p, c.automatic);
    pos = end + 1;
    uti_NumFormat const f = Made(c.automatic ? kAuto : kSci, c.p, 0, true);
    std::string const ours = c.asFloat ? Text(f, static_cast<float>(c.x)) : Text(f, c.x);
    EXPECT_EQ(ours, expected) << c.x << " p " << c.p;
  }
}

}  // namespace
