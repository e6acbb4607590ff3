#ifndef UTL_UTL_BINOSTREAM_H
#define UTL_UTL_BINOSTREAM_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/omi_Swapper.h"

// Raw values written on a descriptor the caller owns and keeps open: each
// value's native bytes back to back, with no framing. A string is its
// int32 byte length and then its bytes. The byte order passed in is not
// used: output is always in the machine's order. A write to a pipe whose
// reader has gone raises utl_BinStreamWriteError (EPIPE); the process gets
// no SIGPIPE from it.
class PLINTOR_API utl_BinOStream {
 public:
  // A descriptor that is not open raises utl_BinStreamException.
  utl_BinOStream(int fd, omi_Swapper::EndianType order);

  // Writes all n bytes; n <= 0 writes nothing.
  void Write(void const* bytes, int n);

  void WriteSchar(signed char v);
  void WriteUchar(unsigned char v);
  void WriteShort(short v);
  void WriteUShort(unsigned short const& v);
  void WriteInt(int const& v);
  void WriteUInt(unsigned int const& v);
  void WriteInt64(int64_t const& v);
  void WriteUInt64(uint64_t const& v);
  void WriteString(cow_String const& s);
  // n values, without the count; n <= 0 writes nothing.
  void WriteIntArray(int const* values, int n);
  void WriteFloatArray(float const* values, int n);
  void WriteDoubleArray(double const* values, int n);

 private:
  template <class T>
  void WriteScalar(T const& v) {
    Write(&v, sizeof v);
  }
  template <class T>
  void WriteArray(T const* values, int n);

  int m_Fd;
};

#endif
