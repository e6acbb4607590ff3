#ifndef BIO_BIO_OFILTER_H
#define BIO_BIO_OFILTER_H

#include "bio/bio_Odevice.h"
#include "typ/HashTable.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/omi_complex.h"

// Turns typed values into a little-endian byte stream. Derived filters fix
// the format; the three movers hand bytes to the output device, or to
// memory in the memory filters. The virtual operations keep their order:
// devices and filters of other libraries are built against it.
//
// Lengths and counts are 32-bit; a byte count beyond 32 bits throws
// omi_FatalError instead of wrapping.
class PLINTOR_API bio_Ofilter : public mem_AllocationOperators {
 public:
  virtual ~bio_Ofilter();

  // A string: its int length, then its characters. A null text throws
  // omi_FatalError.
  virtual void Put(char const* text) = 0;
  virtual void Put(double const& value) = 0;
  virtual void Put(float const& value) = 0;
  virtual void Put(unsigned const& value) = 0;
  virtual void Put(int const& value) = 0;
  virtual void Put(unsigned short const& value) = 0;
  virtual void Put(short const& value) = 0;
  virtual void Put(unsigned char const& value) = 0;
  virtual void Put(char const& value) = 0;
  virtual void Put(bool const& value) = 0;

 protected:
  // The device movers: all n bytes in order, in chunks of any size or of at
  // most 8 bytes, or from the last byte to the first.
  virtual void longMove(char const* bytes, unsigned n);
  virtual void shortMove(char const* bytes, unsigned n);
  virtual void shortSwap(char const* bytes, unsigned n);

 public:
  // count values back to back, no count on the stream.
  virtual void PutArray(double const* values, unsigned count) = 0;
  virtual void PutArray(float const* values, unsigned count) = 0;
  virtual void PutArray(unsigned const* values, unsigned count) = 0;
  virtual void PutArray(int const* values, unsigned count) = 0;
  virtual void PutArray(unsigned short const* values, unsigned count) = 0;
  virtual void PutArray(short const* values, unsigned count) = 0;
  virtual void PutArray(unsigned char const* values, unsigned count) = 0;
  virtual void PutArray(char const* values, unsigned count) = 0;
  virtual void PutArray(bool const* values, unsigned count) = 0;

  bio_Ofilter& operator<<(int const& value);
  bio_Ofilter& operator<<(double const& value);

  bio_Ofilter(bio_Ofilter const&) = delete;
  bio_Ofilter& operator=(bio_Ofilter const&) = delete;

 protected:
  explicit bio_Ofilter(bio_Odevice* device);

  // The string form every filter shares: the length with Put(int), the
  // characters with longMove.
  void PutText(char const* text);

  // For derived filters and callers that number the objects they write;
  // the library's filters leave them alone.
  HashTable<void*, unsigned> m_ObjectIds;
  int m_NextId;
  bio_Odevice* m_Device;
};

// The form (int), then two doubles: form 0 its real and imaginary parts,
// form 1 its modulus and argument as stored, any other form the converted
// modulus and argument.
PLINTOR_API bio_Ofilter& operator<<(bio_Ofilter& filter, omi_complex const& c);

#endif
