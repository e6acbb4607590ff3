#ifndef VESSIK_AIO_OSTRSTREAM_H
#define VESSIK_AIO_OSTRSTREAM_H

#include <cstdint>

#include "vessik/aio_ostream.h"
#include "vessik/vessik_api.h"

// An output stream into memory. The text is the bytes before the write
// position; it grows through mem_Realloc up to 2^31 - 2 bytes (past that a
// write throws std::length_error; out of memory throws std::bad_alloc).
class VESSIK_API aio_ostrstream : public aio_ostream {
 public:
  aio_ostrstream();
  ~aio_ostrstream() override { close(); }

  // Hands the text over as a NUL-terminated buffer from mem_Malloc, which
  // the caller frees with mem_Free; length, when given, receives its byte
  // count (NUL bytes written into the text count too). The stream is then
  // empty and stays open.
  char* adoptString(int32_t* length = nullptr);

  // Moves the write position to pos, clamped to 0 and the text's length;
  // the text after it is dropped.
  void seekp(int32_t pos);

  // Frees the text.
  void close() override;

 protected:
  void WriteBytes(char const* bytes, size_t n) override;
  void FlushBytes() override;

 private:
  char* m_Buffer;
  int32_t m_Length;
  int32_t m_Capacity;
};

#endif
