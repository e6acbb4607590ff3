/*
 * Writes scalars, arrays and strings to a file descriptor that the constructor has checked to be
 * open. Arrays and string bytes go through Write, which repeats partial writes until the request
 * is done and throws utl_BinStreamWriteError on a system error. The byte-order argument of the
 * constructor is ignored.
 */
#include "utl/utl_BinOStream.h"

#include <cerrno>
#include <climits>

#include "plat/plat_Stream.h"
#include "utl/impl/utl_BinStreamCheck.h"
#include "utl/utl_BinStreamWriteError.h"

utl_BinOStream::utl_BinOStream(int fd, omi_Swapper::EndianType) : m_Fd(fd) { utl_BinStreamCheckDescriptor(fd); }

void utl_BinOStream::Write(void const* bytes, int n) {
  char const* p = static_cast<char const*>(bytes);
  while (n > 0) {
    int64_t const w = plat_writeSome(m_Fd, p, static_cast<size_t>(n));
    // The error number is fetched right after the failed call, before another call can change it.
    // Pieces written earlier stay in the output.
    if (w < 0) utl_BinStreamWriteError(utl_BinStreamErrorText(errno)).Throw(__FILE__, __LINE__);
    p += w;
    n -= static_cast<int>(w);
  }
}

template <class T>
void utl_BinOStream::WriteArray(T const* values, int n) {
  if (n <= 0) return;
  // A count whose byte size passes INT_MAX is written in pieces.
  int const chunk = INT_MAX / static_cast<int>(sizeof(T));
  while (n > 0) {
    int const k = n < chunk ? n : chunk;
    Write(values, k * static_cast<int>(sizeof(T)));
    values += k;
    n -= k;
  }
}

void utl_BinOStream::WriteSchar(signed char v) { WriteScalar(v); }
void utl_BinOStream::WriteUchar(unsigned char v) { WriteScalar(v); }
void utl_BinOStream::WriteShort(short v) { WriteScalar(v); }
void utl_BinOStream::WriteUShort(unsigned short const& v) { WriteScalar(v); }
void utl_BinOStream::WriteInt(int const& v) { WriteScalar(v); }
void utl_BinOStream::WriteUInt(unsigned int const& v) { WriteScalar(v); }
void utl_BinOStream::WriteInt64(int64_t const& v) { WriteScalar(v); }
void utl_BinOStream::WriteUInt64(uint64_t const& v) { WriteScalar(v); }

// A 32-bit length comes first, then the bytes without a terminating zero, the layout that
// utl_BinIStream::ReadString expects. An empty string is its length alone.
void utl_BinOStream::WriteString(cow_String const& s) {
  int32_t const n = s.Length();
  WriteScalar(n);
  Write(s.c_str(), n);
}

void utl_BinOStream::WriteIntArray(int const* values, int n) { WriteArray(values, n); }
void utl_BinOStream::WriteFloatArray(float const* values, int n) { WriteArray(values, n); }
void utl_BinOStream::WriteDoubleArray(double const* values, int n) { WriteArray(values, n); }
