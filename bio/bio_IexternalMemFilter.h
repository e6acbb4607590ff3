#ifndef BIO_BIO_IEXTERNALMEMFILTER_H
#define BIO_BIO_IEXTERNALMEMFILTER_H

#include <cstdint>

#include "bio/bio_Ifilter.h"

// Reads the external-memory format from a block the caller owns (it is not
// copied and must outlive the filter). A short takes 4 bytes and keeps
// their low 16 bits; a bool is true for any byte but 0. Reads are bounded
// by the block: one past its end throws the broken-connection error and
// moves nothing.
class PLINTOR_API bio_IexternalMemFilter : public bio_Ifilter {
 public:
  // A null data with a size other than 0 throws omi_FatalError.
  bio_IexternalMemFilter(char* data, unsigned size);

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
  // Bytes as they are.
  void longMove(char* bytes, unsigned n) override;
  void shortMove(char* bytes, unsigned n) override;
  // One value of n bytes for n = 2, 4 or 8; one byte for any other n but 0.
  void shortSwap(char* bytes, unsigned n) override;
  uint64_t Available() const override;

  char* m_Start;
  char* m_End;
  char* m_ReadPosition;

 private:
  template <class Wire, class T>
  PLINTOR_HIDDEN void GetValue(T& value);
  template <class Wire, class T>
  PLINTOR_HIDDEN void GetElements(T* values, unsigned count);
  PLINTOR_HIDDEN void Take(char* bytes, unsigned n);
};

#endif
