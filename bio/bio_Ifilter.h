#ifndef BIO_BIO_IFILTER_H
#define BIO_BIO_IFILTER_H

#include <cstdint>

#include "bio/bio_Idevice.h"
#include "typ/HashTable.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/omi_complex.h"

// Rebuilds typed values from the byte stream of the partner bio_Ofilter.
// A read that finds no more bytes throws omi_FatalError "The other side of
// the connection exited breaking the socket connection" (its number is
// errno). The virtual operations keep their order.
class PLINTOR_API bio_Ifilter : public mem_AllocationOperators {
 public:
  virtual ~bio_Ifilter();

  // n bytes into buffer (which is left pointing where it did).
  virtual void GetChars(char*& buffer, unsigned n) = 0;
  virtual void Get(double& value) = 0;
  virtual void Get(float& value) = 0;
  virtual void Get(unsigned& value) = 0;
  virtual void Get(int& value) = 0;
  virtual void Get(unsigned short& value) = 0;
  virtual void Get(short& value) = 0;
  virtual void Get(unsigned char& value) = 0;
  virtual void Get(char& value) = 0;
  // Any byte but 0 reads as true.
  virtual void Get(bool& value) = 0;
  virtual void GetArray(double* values, unsigned count) = 0;
  virtual void GetArray(float* values, unsigned count) = 0;
  virtual void GetArray(unsigned* values, unsigned count) = 0;
  virtual void GetArray(int* values, unsigned count) = 0;
  virtual void GetArray(unsigned short* values, unsigned count) = 0;
  virtual void GetArray(short* values, unsigned count) = 0;
  virtual void GetArray(unsigned char* values, unsigned count) = 0;
  virtual void GetArray(char* values, unsigned count) = 0;
  virtual void GetArray(bool* values, unsigned count) = 0;

 protected:
  // The device movers: n bytes in order, in chunks of any size or of at
  // most 8 bytes, or stored from the last destination byte backwards. The
  // bytes moved before the source runs dry stay moved.
  virtual void longMove(char* bytes, unsigned n);
  virtual void shortMove(char* bytes, unsigned n);
  virtual void shortSwap(char* bytes, unsigned n);
  // The bytes left to read, when the filter knows them (memory filters);
  // UINT64_MAX otherwise. Lets a string length be checked before anything
  // is allocated for it.
  virtual uint64_t Available() const;

 public:
  bio_Ifilter& operator>>(bool& value);
  bio_Ifilter& operator>>(char& value);
  bio_Ifilter& operator>>(unsigned char& value);
  bio_Ifilter& operator>>(short& value);
  bio_Ifilter& operator>>(unsigned short& value);
  bio_Ifilter& operator>>(int& value);
  bio_Ifilter& operator>>(unsigned& value);
  bio_Ifilter& operator>>(float& value);
  bio_Ifilter& operator>>(double& value);
  // A string: the int length, then the characters. text receives a new
  // zero-terminated copy from the core library's allocator (free it with
  // mem_Free). A negative length, or one beyond the bytes a memory filter
  // has left, throws the broken-connection error before anything is
  // allocated; text is left as it was whenever the read throws.
  bio_Ifilter& operator>>(char*& text);

  bio_Ifilter(bio_Ifilter const&) = delete;
  bio_Ifilter& operator=(bio_Ifilter const&) = delete;

 protected:
  explicit bio_Ifilter(bio_Idevice* device);

  // For derived filters and callers; the library's filters leave it alone.
  HashTable<unsigned, void*> m_ObjectAddresses;
  bio_Idevice* m_Device;
};

// One new value from the core library's allocator (free it with mem_Free),
// read from the filter; p receives it. When the read throws, the value is
// freed and p is null.
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, bool*& p);
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, short*& p);
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, unsigned short*& p);
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, int*& p);
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, unsigned*& p);
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, float*& p);
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, double*& p);

// The form (int) and two doubles, stored as they are.
PLINTOR_API bio_Ifilter& operator>>(bio_Ifilter& filter, omi_complex& c);

#endif
