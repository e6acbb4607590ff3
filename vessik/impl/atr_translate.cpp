/*
 * Fills placeholders such as "%s" or "%2$d" in a format text with arguments stored beforehand.
 * SetArgument keeps values as text under 1-based numbers, and Result walks the format, copying
 * plain stretches and replacing what ParsePlaceholder accepts. The conversion letter is checked
 * but does not affect how a value looks.
 */
#include "vessik/atr_translate.h"

#include <new>

namespace {

// Largest argument number a placeholder may name.
constexpr int32_t s_MaxArgument = 9999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsConversion(char c) { return c == 's' || c == 'd' || c == 'i' || c == 'u'; }

// Parses a placeholder at p (just after '%'). On success gives its argument
// number (0 when unnumbered) and its length after the '%'.
bool ParsePlaceholder(char const* p, int32_t& number, int32_t& length) {
  char const* q = p;
  number = 0;
  if (IsDigit(*q) && *q != '0') {
    int32_t v = 0;
    while (IsDigit(*q)) {
      // Digits stop adding up once v passes the limit, so v stays at or below 99999 and a long run
      // cannot overflow.
      if (v <= s_MaxArgument) v = v * 10 + (*q - '0');
      ++q;
    }
    // A number without '$' is refused, so "%5d" stays in the output as written.
    if (*q != '$' || v > s_MaxArgument) return false;
    number = v;
    ++q;
  }
  if (*q == 'l') ++q;
  if (!IsConversion(*q)) return false;
  length = static_cast<int32_t>(q + 1 - p);
  return true;
}

}  // namespace

atr_translate::atr_translate(char const* text)
    : m_Format(text), m_Values(nullptr), m_Given(nullptr), m_Count(0) {}

atr_translate::~atr_translate() {
  delete[] m_Values;
  delete[] m_Given;
}

void atr_translate::SetArgument(int32_t n, atr_String const& value) {
  if (n < 1 || n > s_MaxArgument) return;  // no placeholder can name it
  if (n > m_Count) {
    int32_t count = n < 4 ? 4 : n;
    atr_String* values = new atr_String[count];
    bool* given = new (std::nothrow) bool[count]();
    // The nothrow form lets values be freed before the throw; the trailing parentheses start every
    // flag as false.
    if (!given) {
      delete[] values;
      throw std::bad_alloc();
    }
    for (int32_t i = 0; i < m_Count; ++i) {
      values[i] = m_Values[i];
      given[i] = m_Given[i];
    }
    delete[] m_Values;
    delete[] m_Given;
    m_Values = values;
    m_Given = given;
    m_Count = count;
  }
  m_Values[n - 1] = value;
  m_Given[n - 1] = true;
}

atr_String atr_translate::Result() const {
  char const* f = m_Format.c_str();
  int32_t len = m_Format.Length();
  atr_String out(len, atr_StringBase::PreSize);
  int32_t next = 1;  // value of the next unnumbered placeholder
  int32_t i = 0;
  while (i < len) {
    int32_t start = i;
    while (i < len && f[i] != '%') ++i;
    out.append(f + start, i - start);
    if (i >= len) break;
    if (i + 1 < len && f[i + 1] == '%') {
      out.append("%", 1);
      i += 2;
      continue;
    }
    int32_t number = 0, length = 0;
    if (!ParsePlaceholder(f + i + 1, number, length)) {
      out.append("%", 1);
      ++i;
      continue;
    }
    // Numbered placeholders do not advance next: in "%2$s %s" the second one takes argument 1.
    int32_t arg = number != 0 ? number : next++;
    // An argument that was not set leaves its placeholder visible; length + 1 counts the '%' too.
    if (arg <= m_Count && m_Given[arg - 1])
      out.append(m_Values[arg - 1]);
    else
      out.append(f + i, length + 1);
    i += length + 1;
  }
  return out;
}

void atr_SubstituteFormat(atr_translate& t, int n, char const* value) { t.SetArgument(n, atr_String(value)); }

void atr_SubstituteFormat(atr_translate& t, int n, atr_StringBase const& value) {
  t.SetArgument(n, atr_String(value.GetText(), value.GetLength()));
}

void atr_SubstituteFormat(atr_translate& t, int n, int value) { t.SetArgument(n, atr_String(value)); }

void atr_SubstituteFormat(atr_translate& t, int n, unsigned int value) { t.SetArgument(n, atr_String(value)); }
