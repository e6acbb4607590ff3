/*
 * Reads scalars, arrays and length-prefixed strings from a file descriptor that the constructor
 * has checked to be open. Arrays and string bytes go through Read, which either fills the whole
 * request or throws: utl_BinStreamEOF when the data ends, utl_BinStreamReadError when the system
 * reports an error. The byte-order argument of the constructor is ignored.
 */
#include "utl/utl_BinIStream.h"

#include <cerrno>
#include <climits>
#include <string>

#include "plat/plat_Stream.h"
#include "utl/impl/utl_BinStreamCheck.h"
#include "utl/utl_BinStreamEOF.h"
#include "utl/utl_BinStreamReadError.h"

namespace {

// The most a string grows by before its bytes have arrived.
int const kStringStep = 64 * 1024;

}  // namespace

utl_BinIStream::utl_BinIStream(int fd, omi_Swapper::EndianType) : m_Fd(fd) { utl_BinStreamCheckDescriptor(fd); }

// One call may deliver fewer bytes than asked, so the loop goes on from where it stopped. When it
// throws, the bytes that did arrive are already in the caller's buffer and consumed from the
// descriptor.
void utl_BinIStream::Read(void* bytes, int n) const {
  char* p = static_cast<char*>(bytes);
  while (n > 0) {
    int64_t const r = plat_readSome(m_Fd, p, static_cast<size_t>(n));
    if (r < 0) utl_BinStreamReadError(utl_BinStreamErrorText(errno)).Throw(__FILE__, __LINE__);
    if (r == 0) utl_BinStreamEOF().Throw(__FILE__, __LINE__);
    p += r;
    n -= static_cast<int>(r);
  }
}

template <class T>
void utl_BinIStream::ReadArray(T* values, int n) {
  if (n <= 0) return;
  // Read takes its byte count as an int, so large arrays go in pieces: for 8-byte doubles a piece
  // is at most 268435455 values.
  int const chunk = INT_MAX / static_cast<int>(sizeof(T));
  while (n > 0) {
    int const k = n < chunk ? n : chunk;
    Read(values, k * static_cast<int>(sizeof(T)));
    values += k;
    n -= k;
  }
}

signed char utl_BinIStream::ReadSchar() { return ReadScalar<signed char>(); }
unsigned char utl_BinIStream::ReadUchar() { return ReadScalar<unsigned char>(); }
short utl_BinIStream::ReadShort() { return ReadScalar<short>(); }
unsigned short utl_BinIStream::ReadUShort() { return ReadScalar<unsigned short>(); }
int utl_BinIStream::ReadInt() { return ReadScalar<int>(); }
unsigned int utl_BinIStream::ReadUInt() { return ReadScalar<unsigned int>(); }
int64_t utl_BinIStream::ReadInt64() { return ReadScalar<int64_t>(); }
uint64_t utl_BinIStream::ReadUInt64() { return ReadScalar<uint64_t>(); }

cow_String utl_BinIStream::ReadString() {
  int32_t const length = ReadScalar<int32_t>();
  if (length < 0) utl_BinStreamReadError(utl_BinStreamErrorText(EINVAL)).Throw(__FILE__, __LINE__);
  std::string bytes;
  // The length comes from the stream, so memory grows only as bytes arrive: 150000 bytes are read
  // in steps of 65536, 65536 and 18928. A length larger than the data ends in utl_BinStreamEOF
  // after at most one step too many.
  while (static_cast<int32_t>(bytes.size()) < length) {
    int const have = static_cast<int>(bytes.size());
    int const step = length - have < kStringStep ? length - have : kStringStep;
    bytes.resize(static_cast<size_t>(have + step));
    Read(bytes.data() + have, step);
  }
  return cow_String(bytes.data(), length);
}

void utl_BinIStream::ReadIntArray(int* values, int n) { ReadArray(values, n); }
void utl_BinIStream::ReadFloatArray(float* values, int n) { ReadArray(values, n); }
void utl_BinIStream::ReadDoubleArray(double* values, int n) { ReadArray(values, n); }
