/*
 * Sends stream output to a stdio file opened in binary mode; closing drops the handle, then closes
 * the base stream.
 */
#include "vessik/aio_ofstream.h"

aio_ofstream::aio_ofstream() : aio_ostream(false), m_File(nullptr) {}

aio_ofstream::aio_ofstream(char const* name) : aio_ostream(false), m_File(nullptr) { open(name); }

// Closes a file that is still open first; a null name or a failed fopen leaves the stream closed.
bool aio_ofstream::open(char const* name) {
  if (m_Open) close();
  if (!name) return false;
  m_File = std::fopen(name, "wb");
  m_Open = m_File != nullptr;
  return m_Open;
}

bool aio_ofstream::seekp(int64_t offset) {
  if (!m_Open || offset < 0) return false;
  return std::fseek(m_File, long(offset), SEEK_SET) == 0;
}

void aio_ofstream::close() {
  if (m_File) {
    std::fclose(m_File);
    m_File = nullptr;
  }
  aio_ostream::close();
}

void aio_ofstream::WriteBytes(char const* bytes, size_t n) { std::fwrite(bytes, 1, n, m_File); }

void aio_ofstream::FlushBytes() { std::fflush(m_File); }
