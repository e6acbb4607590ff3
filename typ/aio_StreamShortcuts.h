#ifndef TYP_AIO_STREAMSHORTCUTS_H
#define TYP_AIO_STREAMSHORTCUTS_H

#include "typ/plintor_api.h"
#include "vessik/aio_ostream.h"

// Streaming operators over the core library's output stream:
//   stream << "text" << 'c' << 42 << aio_setw(8) << "padded" << endl;

PLINTOR_API aio_ostream& operator<<(aio_ostream& stream, char const* text);  // print
PLINTOR_API aio_ostream& operator<<(aio_ostream& stream, char c);            // put
PLINTOR_API aio_ostream& operator<<(aio_ostream& stream, int value);         // print_int

// Puts '\n' and flushes.
PLINTOR_API aio_ostream& endl(aio_ostream& stream);

// A manipulator with an int argument: streaming it calls m_Function with the
// stream and m_Value.
struct aio_omanip {
  aio_ostream& (*m_Function)(aio_ostream&, int);
  int m_Value;
};

PLINTOR_API aio_ostream& operator<<(aio_ostream& stream, aio_omanip const& manip);

// The manipulator that sets the field width of the next item (aio_setwidth).
PLINTOR_API aio_omanip aio_setw(int width);

#endif
