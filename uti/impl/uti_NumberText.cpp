#include "uti/impl/uti_NumberText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// Runs write(first, last) into the end of out, growing the room until the
// text fits.
template <class Write>
void AppendConverted(std::string& out, size_t room, Write write) {
  size_t const start = out.size();
  for (;;) {
    out.resize(start + room);
    std::to_chars_result const r = write(out.data() + start, out.data() + out.size());
    if (r.ec == std::errc()) {
      out.resize(static_cast<size_t>(r.ptr - out.data()));
      return;
    }
    room *= 2;
  }
}

size_t Room(int digits) { return static_cast<size_t>(digits < 0 ? 0 : digits) + 32; }

void Upper(std::string& out, size_t from) {
  for (size_t i = from; i < out.size(); ++i)
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A decimal number that from_chars could not hold (first to last, as it
// accepted it): an infinity when its first significant digit stands at a
// power of ten of 0 or more, since the value overflowed, else a zero.
double OutOfRange(char const* first, char const* last, bool negative) {
  long long place = 0;  // power of ten of the first significant digit
  bool significant = false, point = false;
  char const* p = first;
  for (; p != last && (IsDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      point = true;
    } else if (!significant) {
      if (*p != '0') {
        significant = true;
        if (point) --place;
      } else if (point) {
        --place;
      }
    } else if (!point) {
      ++place;
    }
  }
  if (p != last && (*p == 'e' || *p == 'E')) {
    long long exponent = 0;
    bool minus = false;
    ++p;
    if (p != last && (*p == '+' || *p == '-')) minus = *p++ == '-';
    for (; p != last && IsDigit(*p); ++p)
      if (exponent < 100000000) exponent = exponent * 10 + (*p - '0');
    place += minus ? -exponent : exponent;
  }
  double const magnitude = significant && place >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -magnitude : magnitude;
}

}  // namespace

void uti_NumberText::AppendFixed(std::string& out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // A finite double has at most 309 digits before the point.
  AppendConverted(out, Room(decimals) + 320, [&](char* first, char* last) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  });
}

void uti_NumberText::AppendGeneral(std::string& out, double value, int digits, bool upper) {
  if (digits < 1) digits = 1;
  size_t const start = out.size();
  AppendConverted(out, Room(digits), [&](char* first, char* last) {
    return std::to_chars(first, last, value, std::chars_format::general, digits);
  });
  if (upper) Upper(out, start);
}

void uti_NumberText::AppendScientific(std::string& out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  size_t const start = out.size();
  AppendConverted(out, Room(decimals), [&](char* first, char* last) {
    return std::to_chars(first, last, value, std::chars_format::scientific, decimals);
  });
  Upper(out, start);
}

void uti_NumberText::AppendShortest(std::string& out, double value) {
  AppendConverted(out, 32, [&](char* first, char* last) { return std::to_chars(first, last, value); });
}

void uti_NumberText::AppendShortest(std::string& out, float value) {
  AppendConverted(out, 32, [&](char* first, char* last) { return std::to_chars(first, last, value); });
}

void uti_NumberText::WidenExponent(std::string& text) {
  size_t const e = text.find_first_of("eE");
  if (e == std::string::npos || e + 1 >= text.size()) return;
  size_t digits = e + 1;
  if (text[digits] == '+' || text[digits] == '-') ++digits;
  size_t end = digits;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end - digits == 2) text.insert(digits, 1, '0');
}

double uti_NumberText::Read(char const* text) {
  if (!text) return 0.0;
  char const* p = text;
  while (IsSpace(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // from_chars takes no '+' and no "0x"; the sign was read above, and a
  // hexadecimal number is read behind its prefix.
  if (*p == '-' || *p == '+') return 0.0;
  char const* const last = p + std::strlen(p);
  double value = 0.0;
  std::chars_format format = std::chars_format::general;
  char const* digits = p;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      (IsHexDigit(p[2]) ||
       (p[2] == '.' && IsHexDigit(p[3])))) {
    format = std::chars_format::hex;
    digits = p + 2;
  }
  std::from_chars_result const r = std::from_chars(digits, last, value, format);
  if (r.ec == std::errc::invalid_argument) return 0.0;
  if (r.ec == std::errc::result_out_of_range) {
    if (format == std::chars_format::hex) {
      // The binary exponent decides as the decimal one does.
      char const* pp = std::strpbrk(digits, "pP");
      bool const small = pp && pp < r.ptr && pp[1] == '-';
      double const magnitude = small ? 0.0 : std::numeric_limits<double>::infinity();
      return negative ? -magnitude : magnitude;
    }
    return OutOfRange(digits, r.ptr, negative);
  }
  return negative ? -value : value;
}
