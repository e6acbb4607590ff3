#include "uti/uti_NumFormat.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "uti/impl/uti_NumberText.h"

namespace {

int Digits(int precision) { return precision < 1 ? 1 : precision; }

cow_String ToCow(std::string const& text) { return cow_String(text.data(), static_cast<int32_t>(text.size())); }

// Blanks in front until the text is width long.
void PadLeft(std::string& text, int64_t width) {
  if (static_cast<int64_t>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
}

// The blank flag: a blank takes the place of a missing minus sign.
void BlankSign(std::string& text) {
  if (text.empty() || text[0] != '-') text.insert(0, 1, ' ');
}

// The G or E conversion with the blank flag in a field of p+6, with an
// exponent of at least three digits.
std::string Converted(double value, int p, bool general) {
  std::string text;
  if (general) {
    uti_NumberText::AppendGeneral(text, value, p, true);
  } else {
    uti_NumberText::AppendScientific(text, value, p - 1);
  }
  BlankSign(text);
  if (std::isfinite(value)) uti_NumberText::WidenExponent(text);
  PadLeft(text, static_cast<int64_t>(p) + 6);
  return text;
}

std::string Automatic(double value, int precision) {
  int const p = Digits(precision);
  std::string text = Converted(value, p, true);
  if (std::isfinite(value) && text.find('.') == std::string::npos) {
    size_t const e = text.find('E');
    text.insert(e == std::string::npos ? text.size() : e, 1, '.');
  }
  return text;
}

std::string Scientific(double value, int precision) {
  int const p = Digits(precision);
  std::string text = Converted(value, p, false);
  if (std::isfinite(value) && text.find('.') == std::string::npos) text += '.';
  return text;
}

void Shortest(std::string& out, double value) { uti_NumberText::AppendShortest(out, value); }
void Shortest(std::string& out, float value) { uti_NumberText::AppendShortest(out, value); }

// The engineering column. Real is the type every intermediate result is
// rounded to.
template <class Real>
std::string Engineering(Real x, int precision, int roundDecimals) {
  int const p = Digits(precision);
  int e = 0;
  bool const finite = std::isfinite(x);
  // 1. Scaling; a rounding to 1, 2 or 3 decimals keeps a fraction unscaled
  // (the count compared as unsigned, so a negative one scales).
  if (finite) {
    unsigned const r = static_cast<unsigned>(roundDecimals);
    while (std::fabs(x) >= Real(1000)) {
      x = x / Real(1000);
      e += 3;
    }
    if (x != 0 && std::fabs(x) < Real(1) && (r == 0 || r > 3)) {
      while (std::fabs(x) < Real(1)) {
        x = x * Real(1000);
        e -= 3;
      }
    }
  }
  // 2. Integer digits of the magnitude.
  Real const m = std::fabs(x);
  int k = 0;
  if (finite && m > Real(1)) {
    Real q = m;
    do {
      q = q / Real(10);
      ++k;
    } while (q > Real(1));
  }
  // 3. Mantissa.
  int const d = p - k;
  std::string s;
  uti_NumberText::AppendFixed(s, static_cast<double>(x), d > 0 ? d : 0);
  BlankSign(s);
  PadLeft(s, p);
  if (d <= 0) s += '.';
  // 4. Zeros behind the point go when the value has no more digits than
  // are shown.
  if (s.back() == '0' && s.find('.') != std::string::npos) {
    std::string t;
    Shortest(t, m);
    if (t.find('.') != std::string::npos) t.erase(t.find_last_not_of('0') + 1);
    if (static_cast<int64_t>(t.size()) <= static_cast<int64_t>(p) + 1) s.erase(s.find_last_not_of('0') + 1);
  }
  // 5. Exponent.
  if (e != 0) {
    s += e < 0 ? "E-" : "E+";
    int const a = e < 0 ? -e : e;
    if (a < 10) s += '0';
    s += std::to_string(a);
  }
  // 6. Column: p+4 characters from the point to the end, 2p+5 in all.
  size_t const first = s.find_first_not_of(' ');
  s.erase(0, first == std::string::npos ? s.size() : first);
  s.erase(s.find_last_not_of(' ') + 1);
  size_t const point = s.find('.');
  int64_t const tail = point == std::string::npos ? 0 : static_cast<int64_t>(s.size() - point);
  int64_t const fill = static_cast<int64_t>(p) - tail + 4;
  if (fill > 0) s.append(static_cast<size_t>(fill), ' ');
  PadLeft(s, 2 * static_cast<int64_t>(p) + 5);
  return s;
}

// Step 1 of Format: the value rounded to r decimals through its text; a
// result of zero is +0.
double Rounded(double value, int decimals) {
  if (decimals <= 0 || !std::isfinite(value)) return value;
  std::string text;
  uti_NumberText::AppendFixed(text, value, decimals);
  double const read = uti_NumberText::Read(text.c_str());
  return read == 0 ? 0.0 : read;
}

void TrimBlanks(std::string& text) {
  text.erase(text.find_last_not_of(' ') + 1);
  size_t const first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
}

}  // namespace

uti_NumFormat::uti_NumFormat() : uti_NumFormat(uti_Engineering) {}

uti_NumFormat::uti_NumFormat(uti_FormatEnum format)
    : m_Format(format), m_Precision(6), m_RoundDecimals(0), m_KeepBlanks(true) {}

template <class Real>
cow_String uti_NumFormat::FormatValue(Real value) const {
  cow_String text;
  switch (m_Format) {
    case uti_Automatic:
      text = FormatAutomatic(value);
      break;
    case uti_Scientific:
      text = FormatScientific(value);
      break;
    case uti_Engineering:
      text = FormatEngineering(value);
      break;
    default:
      return cow_String("Format Error");
  }
  if (m_KeepBlanks) return text;
  std::string trimmed(text.c_str(), static_cast<size_t>(text.Length()));
  TrimBlanks(trimmed);
  return ToCow(trimmed);
}

cow_String uti_NumFormat::Format(double value) const { return FormatValue(Rounded(value, m_RoundDecimals)); }

cow_String uti_NumFormat::Format(float value) const {
  return FormatValue(static_cast<float>(Rounded(static_cast<double>(value), m_RoundDecimals)));
}

double uti_NumFormat::FormatDigits(double value) const { return uti_NumberText::Read(Format(value).c_str()); }

float uti_NumFormat::FormatDigits(float value) const {
  return static_cast<float>(uti_NumberText::Read(Format(value).c_str()));
}

double uti_NumFormat::FormatDigits(double value, double lower, double upper) const {
  double const shown = FormatDigits(value);
  if (shown <= lower) return lower;
  if (shown >= upper) return upper;
  return shown;
}

cow_String uti_NumFormat::FormatAutomatic(double value) const { return ToCow(Automatic(value, m_Precision)); }

cow_String uti_NumFormat::FormatAutomatic(float value) const {
  return ToCow(Automatic(static_cast<double>(value), m_Precision));
}

cow_String uti_NumFormat::FormatEngineering(double value) const {
  return ToCow(Engineering(value, m_Precision, m_RoundDecimals));
}

cow_String uti_NumFormat::FormatEngineering(float value) const {
  return ToCow(Engineering(value, m_Precision, m_RoundDecimals));
}

cow_String uti_NumFormat::FormatScientific(double value) const { return ToCow(Scientific(value, m_Precision)); }

cow_String uti_NumFormat::FormatScientific(float value) const {
  return ToCow(Scientific(static_cast<double>(value), m_Precision));
}
