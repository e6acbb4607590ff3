/*
 * Formats text and numbers for an output stream and breaks lines at places the caller allows. The
 * Print overloads all end in the one for char const*, which writes at once or, after
 * OptionalLineBreak, holds the text in m_Held until it is known whether it fits the line. Held
 * text reaches the target only through a later Print, line break or Flush, since the destructor
 * writes nothing.
 */
#include "utl/utl_Stream.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "vessik/aio_ostream.h"

namespace {

// Unbroken output flushes the target once this many characters are out.
constexpr int s_FlushCount = 501;

// A formatted integer, in a local buffer when it fits and on the heap when
// not.
class NumberText {
 public:
  template <class... Args>
  NumberText(char const* format, Args... args) {
    // snprintf returns the length the whole text needs, so a cut result is noticed below: a width
    // of 100 gives 100 characters, and 101 with the terminator exceed the 64 of m_Local.
    int const n = std::snprintf(m_Local, sizeof m_Local, format, args...);
    if (n < 0) {
      m_Local[0] = '\0';
      return;
    }
    if (static_cast<size_t>(n) + 1 > sizeof m_Local) {
      m_Heap.resize(static_cast<size_t>(n) + 1);
      std::snprintf(m_Heap.data(), m_Heap.size(), format, args...);
      m_Text = m_Heap.data();
    }
  }
  // m_Text may point into this object's own m_Local; a copied pointer would refer to the
  // original's buffer.
  NumberText(NumberText const&) = delete;
  NumberText& operator=(NumberText const&) = delete;

  char const* Text() const { return m_Text; }

 private:
  char m_Local[64];
  std::string m_Heap;
  char* m_Text = m_Local;
};

}  // namespace

utl_Stream::utl_Stream(aio_ostream& stream, int lineWidth, int floatPrecision, int doublePrecision)
    : m_Stream(&stream),
      m_LineWidth(lineWidth),
      m_BreakPending(false),
      m_SmallReal(false),
      m_SmallRealThreshold(0),
      m_FloatPrecision(floatPrecision),
      m_DoublePrecision(doublePrecision),
      m_Count(0) {}

utl_Stream::~utl_Stream() {}

void utl_Stream::Print(char const* text) {
  int const length = static_cast<int>(std::strlen(text));
  if (!m_BreakPending) {
    m_Count += length;
    m_Stream->write(text, length);
    if (m_Count >= s_FlushCount) {
      m_Count = 0;
      m_Stream->flush();
    }
    return;
  }
  // With a line width of 80, 70 characters out and 6 held, a text of 5 makes 81: the newline goes
  // in front of the held text, and the new line starts with 6 + 5 = 11 characters.
  if (static_cast<long long>(m_Held.Length()) + length + m_Count <= m_LineWidth) {
    m_Held += text;
    return;
  }
  m_Stream->put('\n');
  m_Stream->flush();
  m_Stream->print(m_Held.c_str());
  m_Count = m_Held.Length();
  m_Held.Clear();
  m_BreakPending = false;
  m_Count += length;
  m_Stream->print(text);
}

void utl_Stream::Print(cow_String const& text) { Print(text.c_str()); }

void utl_Stream::Print(int value, int width) {
  NumberText text = width != 0 ? NumberText("%*i", width, value) : NumberText("%i", value);
  Print(text.Text());
}

void utl_Stream::Print(unsigned int value, int width) {
  NumberText text = width != 0 ? NumberText("%*u", width, value) : NumberText("%u", value);
  Print(text.Text());
}

void utl_Stream::Print(double value, int width, int precision) {
  PrintReal(value, std::fabs(value) < m_SmallRealThreshold, width, precision);
}

void utl_Stream::Print(float value, int width, int precision) {
  PrintReal(value, std::fabs(value) < m_SmallRealThreshold, width, precision);
}

// Converts the value, pads it to the width, then lets FixNumericString add a decimal point where
// none was written. With width 6 and precision 6, the value 42 is first padded with four blanks
// and ends as three blanks followed by "42.".
void utl_Stream::PrintReal(double value, bool small, int width, int precision) {
  if (m_SmallReal && small) value = 0;
  // printf's "%*.*g" with the width and precision chosen by which are
  // given: a missing or negative precision is 6, except that a width alone
  // asks for precision 0 (one digit); a negative width pads on the right.
  // std::to_chars in general form writes what printf's "%.*g" writes.
  int const digits = precision > 0 ? precision : precision < 0 || width == 0 ? 6 : 0;
  char local[80];
  std::string heap;
  char* text = local;
  size_t size = sizeof local;
  // Two places are kept back for the added point and the terminator. A large precision can overrun
  // local, so the second buffer is sized from digits.
  std::to_chars_result written = std::to_chars(text, text + size - 2, value, std::chars_format::general, digits);
  if (written.ec != std::errc()) {
    heap.resize(static_cast<size_t>(digits) + 32);
    text = heap.data();
    size = heap.size();
    written = std::to_chars(text, text + size - 2, value, std::chars_format::general, digits);
  }
  size_t length = static_cast<size_t>(written.ptr - text);
  // Negated as unsigned, since negating the lowest int would overflow.
  size_t const field = width < 0 ? 0u - static_cast<size_t>(width) : static_cast<size_t>(width);
  if (field > length) {
    // Room for the padding, FixNumericString's one more character and the
    // terminator.
    if (field + 2 > size) {
      std::string wider(field + 2, ' ');
      // text may still point into heap, so its characters are copied before the swap.
      std::memcpy(wider.data(), text, length);
      heap.swap(wider);
      text = heap.data();
      size = heap.size();
    }
    size_t const pad = field - length;
    if (width > 0) {
      std::memmove(text + pad, text, length);
      std::memset(text, ' ', pad);
    } else {
      std::memset(text + length, ' ', pad);
    }
    length = field;
  }
  text[length] = '\0';
  FixNumericString(text, width, size);
  Print(text);
}

// The held text ends the current line, since this newline makes the optional break needless.
void utl_Stream::LineBreak() {
  m_BreakPending = false;
  m_Stream->print(m_Held.c_str());
  m_Count = m_Held.Length();
  m_Held.Clear();
  m_Stream->put('\n');
  m_Stream->flush();
}

void utl_Stream::OptionalLineBreak() {
  if (!m_BreakPending) {
    m_BreakPending = true;
    return;
  }
  // Print holds only text that fits, so it can go out on the current line; the place for a
  // possible break moves to this point.
  m_Stream->print(m_Held.c_str());
  m_Count += m_Held.Length();
  m_Held.Clear();
}

// Puts out held text without a newline; a pending optional break stays pending.
void utl_Stream::Flush() {
  m_Stream->print(m_Held.c_str());
  m_Held.Clear();
  m_Stream->flush();
  m_Count = 0;
}

void utl_Stream::FixNumericString(char* text, int width, size_t size) {
  size_t const length = std::strlen(text);
  if (!std::strchr(text, '.') && !std::strchr(text, 'e')) {
    if (length + 2 > size) return;
    text[length] = '.';
    text[length + 1] = '\0';
    // Dropping one leading blank makes up for the added point, so the padded width stays the same.
    if (text[0] == ' ') std::memmove(text, text + 1, length + 1);
    return;
  }
  char* const e = std::strchr(text, 'e');
  // e, the sign and three digits, the first of them 0.
  if (length < 4 || !e || std::strlen(e) != 5 || e[2] != '0') return;
  // 1.5e+005 becomes 1.5e+05; when a width was asked for, a leading blank keeps the length.
  std::memmove(e + 2, e + 3, 3);
  if (width != 0) {
    std::memmove(text + 1, text, length);
    text[0] = ' ';
  }
}

utl_Stream& operator<<(utl_Stream& stream, char const* text) {
  stream.Print(text);
  return stream;
}

utl_Stream& operator<<(utl_Stream& stream, cow_String const& text) {
  stream.Print(text);
  return stream;
}

utl_Stream& operator<<(utl_Stream& stream, int value) {
  stream.Print(value, 0);
  return stream;
}

utl_Stream& operator<<(utl_Stream& stream, unsigned int value) {
  stream.Print(value, 0);
  return stream;
}

// No width, and the precision given to the constructor for doubles; the float operator uses the
// one for floats.
utl_Stream& operator<<(utl_Stream& stream, double value) {
  stream.Print(value, 0, stream.m_DoublePrecision);
  return stream;
}

utl_Stream& operator<<(utl_Stream& stream, float value) {
  stream.Print(value, 0, stream.m_FloatPrecision);
  return stream;
}

// Lets a function such as endl stand in a chain of output operators.
utl_Stream& operator<<(utl_Stream& stream, utl_Stream& (*manipulator)(utl_Stream&)) { return manipulator(stream); }

utl_Stream& endl(utl_Stream& stream) {
  stream.LineBreak();
  return stream;
}
