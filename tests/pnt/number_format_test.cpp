/*
 * Checks the text the pretty printer gives for numbers, characters, booleans and pointers, with
 * and without a field width and precision. A table pairs a printing call with its expected text,
 * and one parameterised test runs each entry on its own printer. The last test asks for very wide
 * fields and checks that moderate ones come out whole and extreme ones are held to a limit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "pnt_capture.h"

namespace {

struct NumberCase {
  char const* m_Name;
  // A function instead of a value, because the entries differ in argument type and each must pick
  // its own overload or operator.
  std::function<void(pnt_PrettyPrint&)> m_Print;
  // Holds the text without the line end that Flush adds; the test appends it.
  std::string m_Expected;
};

// Makes a pointer with a chosen value for printing; it is never dereferenced. The largest value in
// the table needs a 64-bit uintptr_t.
void* Address(uintptr_t a) { return reinterpret_cast<void*>(a); }

// The point added to a whole number takes a column of the field: 5 in a field of 6 is four spaces
// and "5.", not five spaces and a point beyond the field. For pointers the width counts digits
// only, so 8 gives "0x" and eight digits.
NumberCase const kNumberCases[] = {
    {"FloatWholeGetsAPoint", [](pnt_PrettyPrint& p) { p << 5.0f; }, "5."},
    {"FloatHalf", [](pnt_PrettyPrint& p) { p << 0.5f; }, "0.5"},
    {"FloatTenToTheTenHasATwoDigitExponent", [](pnt_PrettyPrint& p) { p << 1e10f; }, "1e+10"},
    {"FloatSixDigits", [](pnt_PrettyPrint& p) { p << 123456789.0f; }, "1.23457e+08"},
    {"FloatInAFieldKeepsItsWidth", [](pnt_PrettyPrint& p) { p.Print(5.0f, 6, 2); }, "    5."},
    {"FloatWideFieldWithPrecision", [](pnt_PrettyPrint& p) { p.Print(3.14159f, 8, 3); }, "    3.14"},
    {"DoubleThirdUsesTheDefaultSixDigits", [](pnt_PrettyPrint& p) { p << 1.0 / 3; }, "0.333333"},
    {"DoubleWholeGetsAPoint", [](pnt_PrettyPrint& p) { p << 100.0; }, "100."},
    {"DoubleNegativeSmall", [](pnt_PrettyPrint& p) { p << -1e-5; }, "-1e-05"},
    {"DoubleThreeDigitExponent", [](pnt_PrettyPrint& p) { p << 1e100; }, "1e+100"},
    {"DoubleInAField", [](pnt_PrettyPrint& p) { p.Print(2.5, 8, 3); }, "     2.5"},
    {"DoublePrecisionIgnoredWithoutWidth", [](pnt_PrettyPrint& p) { p.Print(2.0 / 3, 0, 15); }, "0.666667"},
    {"GlobalDouble", [](pnt_PrettyPrint& p) { pnt_prettyPrintGlobal(p, 1.0 / 3); }, "0.333333"},
    {"GlobalFloat", [](pnt_PrettyPrint& p) { pnt_prettyPrintGlobal(p, 2.0f); }, "2."},
    {"UnsignedCharIsANumber", [](pnt_PrettyPrint& p) { p << static_cast<unsigned char>(65); }, "65"},
    {"UnsignedCharInAField", [](pnt_PrettyPrint& p) { p.Print(static_cast<unsigned char>(7), 3); }, "  7"},
    {"CharIsACharacter", [](pnt_PrettyPrint& p) { p << 'A'; }, "A"},
    {"GlobalChar", [](pnt_PrettyPrint& p) { pnt_prettyPrintGlobal(p, 'z'); }, "z"},
    {"BoolLetters", [](pnt_PrettyPrint& p) { p << true << false; }, "TF"},
    {"ShortInAField", [](pnt_PrettyPrint& p) { p.Print(static_cast<short>(-7), 4); }, "  -7"},
    {"GlobalShort", [](pnt_PrettyPrint& p) { pnt_prettyPrintGlobal(p, static_cast<short>(-32768)); }, "-32768"},
    {"UnsignedShort", [](pnt_PrettyPrint& p) { p << static_cast<unsigned short>(65535); }, "65535"},
    {"UnsignedShortInAField", [](pnt_PrettyPrint& p) { p.Print(static_cast<unsigned short>(9), 2); }, " 9"},
    {"IntMinimum", [](pnt_PrettyPrint& p) { p << INT_MIN; }, "-2147483648"},
    {"IntInAField", [](pnt_PrettyPrint& p) { p.Print(42, 5); }, "   42"},
    {"GlobalInt", [](pnt_PrettyPrint& p) { pnt_prettyPrintGlobal(p, -3); }, "-3"},
    {"UnsignedMaximumInAField", [](pnt_PrettyPrint& p) { p.Print(UINT_MAX, 12); }, "  4294967295"},
    {"UnsignedOperator", [](pnt_PrettyPrint& p) { p << 17u; }, "17"},
    {"PointerPlain", [](pnt_PrettyPrint& p) { p << Address(0xabc); }, "0xabc"},
    {"PointerDigits", [](pnt_PrettyPrint& p) { p.Print(Address(0x1234), 8); }, "0x00001234"},
    {"PointerAboveThirtyTwoBits", [](pnt_PrettyPrint& p) { p << Address(uintptr_t(0xdeadbeef12345678ull)); },
     "0xdeadbeef12345678"},
    {"InfinityKeepsTheRuntimesText", [](pnt_PrettyPrint& p) { p << std::numeric_limits<double>::infinity(); },
     "inf"},
    {"NegativeInfinityFloat", [](pnt_PrettyPrint& p) { p << -std::numeric_limits<float>::infinity(); }, "-inf"},
    {"NanKeepsTheRuntimesText", [](pnt_PrettyPrint& p) { p << std::numeric_limits<double>::quiet_NaN(); }, "nan"},
    {"InfinityInAField", [](pnt_PrettyPrint& p) { p.Print(std::numeric_limits<double>::infinity(), 6, 2); },
     "   inf"},
};

void PrintTo(NumberCase const& k, std::ostream* os) { *os << k.m_Name; }

class NumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTable, PrintsTheRuntimesTextAdjusted) {
  // Wide enough that no line break can fall inside a value.
  pnt_Capture c(10000, 2);
  GetParam().m_Print(c.m_Printer);
  c.m_Printer.Flush();
  EXPECT_EQ(c.Take(), GetParam().m_Expected + "\n");
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NumberTable, ::testing::ValuesIn(kNumberCases),
                         [](auto const& info) { return std::string(info.param.m_Name); });

TEST(NumberFormat, FieldsWiderThanTheOldBuffersAreWhole) {
  pnt_Capture c(10000, 2);
  // The exact value has 54 decimals, fewer than the 80 digits asked for, so the text is 56
  // characters long and 44 spaces fill the field of 100.
  c.m_Printer.Print(1.0 / 3, 100, 80);
  c.m_Printer.Flush();
  std::string text = c.Take();
  // Python's "%100.80g" % (1 / 3): the exact value of the double, padded.
  EXPECT_EQ(text, std::string(44, ' ') + "0.333333333333333314829616256247390992939472198486328125\n");

  c.m_Printer.Print(7, 1000000);
  // This width and the next are above INT_MAX; converted to int before being limited, they would
  // turn negative.
  c.m_Printer.Print(Address(1), 4000000000u);
  c.m_Printer.Print(1.5, 3000000000u, 3000000000u);
  c.m_Printer.Flush();
  text = c.Take();
  // Held to 1024 columns and 1024 digits each.
  EXPECT_EQ(text.size(), 1024u + (2 + 1024) + 1024u + 1);
  // The 7 sits in the last column of the first field, index 1023, and the pointer's "0x" starts
  // right after it.
  EXPECT_EQ(text.substr(1020, 4), "   7");
  EXPECT_EQ(text.substr(1024, 4), "0x00");
}

}  // namespace
