/*
 * Collects stream output in a growing memory buffer that adoptString hands to the caller.
 * WriteBytes keeps a spare byte so the NUL always fits.
 */
#include "vessik/aio_ostrstream.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "vessik/mem_Alloc.h"

namespace {

// The text and its terminating NUL must fit an int32_t count.
constexpr int64_t kMaxLength = INT32_MAX - 1;

}  // namespace

aio_ostrstream::aio_ostrstream() : aio_ostream(true), m_Buffer(nullptr), m_Length(0), m_Capacity(0) {}

void aio_ostrstream::WriteBytes(char const* bytes, size_t n) {
  if (int64_t(n) > kMaxLength - m_Length) throw std::length_error("aio_ostrstream: text too long");
  int64_t need = int64_t(m_Length) + int64_t(n) + 1;
  if (need > m_Capacity) {
    // Doubling keeps reallocations rare; a larger need wins, so 256 bytes held and 600 needed
    // gives 600.
    int64_t capacity = m_Capacity ? int64_t(m_Capacity) * 2 : 256;
    if (capacity < need) capacity = need;
    if (capacity > kMaxLength + 1) capacity = kMaxLength + 1;
    char* grown = static_cast<char*>(mem_Realloc(m_Buffer, size_t(capacity)));
    if (!grown) throw std::bad_alloc();
    m_Buffer = grown;
    m_Capacity = int32_t(capacity);
  }
  std::memcpy(m_Buffer + m_Length, bytes, n);
  m_Length += int32_t(n);
}

void aio_ostrstream::FlushBytes() {}

// The caller must release the result with mem_Free. It is a valid empty string even if nothing was
// written, and the stream starts again empty.
char* aio_ostrstream::adoptString(int32_t* length) {
  char* text = m_Buffer;
  if (!text) text = static_cast<char*>(mem_OperatorNewThrow(1));
  text[m_Length] = '\0';
  if (length) *length = m_Length;
  m_Buffer = nullptr;
  m_Length = 0;
  m_Capacity = 0;
  return text;
}

// Can only shorten the text: a position at or past the end changes nothing.
void aio_ostrstream::seekp(int32_t pos) {
  if (pos < 0) pos = 0;
  if (pos < m_Length) m_Length = pos;
}

void aio_ostrstream::close() {
  mem_Free(m_Buffer);
  m_Buffer = nullptr;
  m_Length = 0;
  m_Capacity = 0;
  aio_ostream::close();
}
