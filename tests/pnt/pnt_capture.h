#ifndef TESTS_PNT_PNT_CAPTURE_H
#define TESTS_PNT_PNT_CAPTURE_H

#include <string>

#include "pnt/pnt_PrettyPrint.h"
#include "vessik/aio_ostrstream.h"
#include "tests/support/stream_text.h"

// A printer over a memory stream, and what it has written so far.
struct pnt_Capture {
  pnt_Capture(unsigned width, unsigned indent) : m_Printer(m_Stream, width, indent) {}

  std::string Take() { return plintor_TakeStreamText(m_Stream); }

  aio_ostrstream m_Stream;
  pnt_PrettyPrint m_Printer;
};

#endif
