/*
 * Pulls typed values out of the bytes an input device supplies. The filter holds no data of its
 * own: the device given to the constructor goes to bio_Ifilter, whose movers take bytes from it,
 * and the Get and GetArray overloads cover the types of the format. Values carry no type mark, so
 * reads must follow the order and types of the writes.
 */
#ifndef BIO_BIO_IINTERNALFILTER_H
#define BIO_BIO_IINTERNALFILTER_H

#include "bio/bio_Ifilter.h"

// Reads the natural format from an input device. Bools, single or in
// arrays, read as true for any byte but 0.
class PLINTOR_API bio_IinternalFilter : public bio_Ifilter {
 public:
  // Only the address is passed on, and devices cannot be copied, so the device must stay alive
  // while the filter reads.
  explicit bio_IinternalFilter(bio_Idevice& device) : bio_Ifilter(&device) {}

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

 private:
  template <class T>
  PLINTOR_HIDDEN void GetValue(T& value);
  template <class T>
  PLINTOR_HIDDEN void GetValues(T* values, unsigned count);
};

#endif
