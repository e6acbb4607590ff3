/*
 * Turns chained << expressions into calls on the core stream; each operator hands the stream back,
 * so the next item in the chain applies to it.
 */
#include "typ/aio_StreamShortcuts.h"

aio_ostream& aio_ostream::operator<<(aio_ostream& (*f)(aio_ostream&)) {
  f(*this);
  return *this;
}

aio_ostream& operator<<(aio_ostream& stream, char const* text) { return stream.print(text); }

aio_ostream& operator<<(aio_ostream& stream, char c) { return stream.put(c); }

aio_ostream& operator<<(aio_ostream& stream, int value) { return stream.print_int(value); }

aio_ostream& endl(aio_ostream& stream) {
  stream.put('\n');
  return stream.flush();
}

aio_ostream& operator<<(aio_ostream& stream, aio_omanip const& manip) {
  manip.m_Function(stream, manip.m_Value);
  return stream;
}

// Nothing reaches a stream here: the width waits beside the function pointer until the result is
// streamed.
aio_omanip aio_setw(int width) { return aio_omanip{aio_setwidth, width}; }
