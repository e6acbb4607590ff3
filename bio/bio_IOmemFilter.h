#ifndef BIO_BIO_IOMEMFILTER_H
#define BIO_BIO_IOMEMFILTER_H

#include <cstdint>

#include "bio/bio_Ifilter.h"
#include "bio/bio_Ofilter.h"

// Writes the natural format into one growable block and reads it back from
// the front. When a write does not fit, the block grows to its capacity
// plus the bytes needed, rounded up to the growth quantum (the initial
// size, or 4096 for 0). Reads are bounded by what was written: one past the
// end throws the broken-connection error and moves nothing.
class PLINTOR_API bio_IOmemFilter : public bio_Ofilter, public bio_Ifilter {
 public:
  using bio_Ofilter::operator new;
  using bio_Ofilter::operator delete;
  using bio_Ofilter::operator<<;
  using bio_Ifilter::operator>>;

  // std::bad_alloc when the block cannot be had.
  explicit bio_IOmemFilter(unsigned size);
  ~bio_IOmemFilter() override;

  void Put(char const* text) override;
  void Put(double const& value) override;
  void Put(float const& value) override;
  void Put(unsigned const& value) override;
  void Put(int const& value) override;
  void Put(unsigned short const& value) override;
  void Put(short const& value) override;
  void Put(unsigned char const& value) override;
  void Put(char const& value) override;
  void Put(bool const& value) override;
  void PutArray(double const* values, unsigned count) override;
  void PutArray(float const* values, unsigned count) override;
  void PutArray(unsigned const* values, unsigned count) override;
  void PutArray(int const* values, unsigned count) override;
  void PutArray(unsigned short const* values, unsigned count) override;
  void PutArray(short const* values, unsigned count) override;
  void PutArray(unsigned char const* values, unsigned count) override;
  void PutArray(char const* values, unsigned count) override;
  void PutArray(bool const* values, unsigned count) override;

  void GetChars(char*& buffer, unsigned n) override;
  void Get(double& value) override;
  void Get(float& value) override;
  void Get(unsigned& value) override;
  void Get(int& value) override;
  void Get(unsigned short& value) override;
  void Get(short& value) override;
  void Get(unsigned char& value) override;
  void Get(char& value) override;
  void Get(bool& value) override;
  void GetArray(double* values, unsigned count) override;
  void GetArray(float* values, unsigned count) override;
  void GetArray(unsigned* values, unsigned count) override;
  void GetArray(int* values, unsigned count) override;
  void GetArray(unsigned short* values, unsigned count) override;
  void GetArray(short* values, unsigned count) override;
  void GetArray(unsigned char* values, unsigned count) override;
  void GetArray(char* values, unsigned count) override;
  void GetArray(bool* values, unsigned count) override;

 protected:
  void longMove(char const* bytes, unsigned n) override;
  void shortMove(char const* bytes, unsigned n) override;
  void shortSwap(char const* bytes, unsigned n) override;
  void longMove(char* bytes, unsigned n) override;
  void shortMove(char* bytes, unsigned n) override;
  void shortSwap(char* bytes, unsigned n) override;
  uint64_t Available() const override;

  char* m_Start;
  char* m_End;
  char* m_WritePosition;
  char* m_ReadPosition;
  unsigned m_Quantum;

 private:
  PLINTOR_HIDDEN void Write(void const* bytes, uint64_t n);
  PLINTOR_HIDDEN void Read(void* bytes, uint64_t n);
  PLINTOR_HIDDEN void Grow(uint64_t n);
};

#endif
