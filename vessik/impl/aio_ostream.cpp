/*
 * Turns text, characters and numbers into single items, which one shared step pads and passes to
 * WriteBytes for a derived stream to override.
 */
#include "vessik/aio_ostream.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kBlanks[] = "                                                                ";
constexpr size_t kBlankRun = sizeof(kBlanks) - 1;

}  // namespace

void aio_ostream::WriteBytes(char const*, size_t) {}

void aio_ostream::FlushBytes() {}

void aio_ostream::Blanks(size_t n) {
  while (n > 0) {
    size_t run = n < kBlankRun ? n : kBlankRun;
    WriteBytes(kBlanks, run);
    n -= run;
  }
}

void aio_ostream::Item(char const* bytes, size_t n) {
  // The width serves one item and is cleared even on a closed stream. Width 5 with a 3-byte item
  // gives 2 blanks, after the item if left is set and before it otherwise.
  int w = m_Width;
  m_Width = 0;
  if (!m_Open) return;
  size_t pad = (w > 0 && size_t(w) > n) ? size_t(w) - n : 0;
  bool leftAdjust = (m_Flags & left) != 0;
  if (!leftAdjust) Blanks(pad);
  if (n) WriteBytes(bytes, n);
  if (leftAdjust) Blanks(pad);
}

aio_ostream& aio_ostream::print(char const* text) {
  Item(text ? text : "", text ? std::strlen(text) : 0);
  return *this;
}

aio_ostream& aio_ostream::put(char c) {
  Item(&c, 1);
  return *this;
}

aio_ostream& aio_ostream::print_int(int value) {
  char text[16];
  int n = std::snprintf(text, sizeof(text), "%d", value);
  Item(text, n > 0 ? size_t(n) : 0);
  return *this;
}

// to_chars gives the shortest text that reads back as the same double, whatever the locale.
aio_ostream& aio_ostream::print_double(double value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof(text), value);
  Item(text, size_t(result.ptr - text));
  return *this;
}

// A null pointer or a count below 1 still makes an empty item, so a pending width is padded out.
aio_ostream& aio_ostream::write(char const* bytes, int32_t n) {
  Item(bytes, (bytes && n > 0) ? size_t(n) : 0);
  return *this;
}

aio_ostream& aio_ostream::flush() {
  if (m_Open) FlushBytes();
  return *this;
}

aio_ostream& aio_setwidth(aio_ostream& stream, int width) {
  stream.width(width);
  return stream;
}
