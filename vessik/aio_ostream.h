#ifndef VESSIK_AIO_OSTREAM_H
#define VESSIK_AIO_OSTREAM_H

#include <cstddef>
#include <cstdint>

#include "vessik/aio_ios.h"
#include "vessik/vessik_api.h"

// The core library's output stream. Each item (a text, a character, a
// number, a run of bytes) is blank-padded to the field width when one is
// set, on the right while the left-adjust flag is set and on the left
// otherwise; the width is then cleared. A longer item is not cut. Output to
// a stream that is not open is dropped.
class VESSIK_API aio_ostream : public aio_ios {
 public:
  // A null text prints nothing.
  aio_ostream& print(char const* text);
  aio_ostream& put(char c);
  // Decimal.
  aio_ostream& print_int(int value);
  // The shortest decimal text that reads back as the same double, as
  // std::to_chars gives it: 0.1, 42, 1e+20, -inf, nan.
  aio_ostream& print_double(double value);
  // n bytes as they are, NUL bytes included; n <= 0 writes nothing.
  aio_ostream& write(char const* bytes, int32_t n);
  aio_ostream& flush();

  // Stream shortcut: calls f with this stream and returns this stream.
  // Compiled into the library (typ/impl/aio_StreamShortcuts.cpp).
  VESSIK_GLUE_API aio_ostream& operator<<(aio_ostream& (*f)(aio_ostream&));

 protected:
  explicit aio_ostream(bool open) : aio_ios(open) {}

  // Where the bytes go. The base drops them, so that a stream caught in
  // its own destruction writes nothing.
  virtual void WriteBytes(char const* bytes, size_t n);
  virtual void FlushBytes();

 private:
  VESSIK_HIDDEN void Item(char const* bytes, size_t n);
  VESSIK_HIDDEN void Blanks(size_t n);
};

// Sets the field width of the next item.
VESSIK_API aio_ostream& aio_setwidth(aio_ostream& stream, int width);

#endif
