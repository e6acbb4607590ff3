#ifndef TESTS_SUPPORT_STREAM_TEXT_H
#define TESTS_SUPPORT_STREAM_TEXT_H

#include <cstdint>
#include <string>

#include "vessik/aio_ostrstream.h"
#include "vessik/mem_Alloc.h"

// Takes the text a memory stream holds (every byte, NULs too), leaving the
// stream empty and open.
inline std::string plintor_TakeStreamText(aio_ostrstream& stream) {
  int32_t length = 0;
  char* text = stream.adoptString(&length);
  std::string out(text ? text : "", text ? static_cast<size_t>(length) : 0);
  mem_Free(text);
  return out;
}

#endif
