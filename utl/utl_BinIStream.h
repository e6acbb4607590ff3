#ifndef UTL_UTL_BINISTREAM_H
#define UTL_UTL_BINISTREAM_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/omi_Swapper.h"

// Raw values read from a descriptor the caller owns and keeps open, in the
// form utl_BinOStream writes them. A read waits for every byte of a value,
// so a pipe that delivers data in pieces is read whole; the end of the data
// before that raises utl_BinStreamEOF (the bytes read so far are in the
// buffer), a failed read utl_BinStreamReadError.
class PLINTOR_API utl_BinIStream {
 public:
  // A descriptor that is not open raises utl_BinStreamException.
  utl_BinIStream(int fd, omi_Swapper::EndianType order);

  // Reads exactly n bytes; n <= 0 reads nothing.
  void Read(void* bytes, int n) const;

  signed char ReadSchar();
  unsigned char ReadUchar();
  short ReadShort();
  unsigned short ReadUShort();
  int ReadInt();
  unsigned int ReadUInt();
  int64_t ReadInt64();
  uint64_t ReadUInt64();
  // An int32 length L, then L bytes. A negative length raises
  // utl_BinStreamReadError; the text grows as its bytes arrive, so a length
  // the data does not hold raises utl_BinStreamEOF without allocating it.
  cow_String ReadString();
  // n values; n <= 0 reads nothing.
  void ReadIntArray(int* values, int n);
  void ReadFloatArray(float* values, int n);
  void ReadDoubleArray(double* values, int n);

 private:
  template <class T>
  T ReadScalar() {
    T v;
    Read(&v, sizeof v);
    return v;
  }
  template <class T>
  void ReadArray(T* values, int n);

  int m_Fd;
};

#endif
