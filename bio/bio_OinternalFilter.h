/*
 * Sends typed values to an output device, in the form that bio_IinternalFilter reads back. The
 * device goes to bio_Ofilter, whose movers hand it the bytes. Neither a type mark nor an array's
 * count is put on the stream, so the reader must already know both; only a string carries its
 * length.
 */
#ifndef BIO_BIO_OINTERNALFILTER_H
#define BIO_BIO_OINTERNALFILTER_H

#include "bio/bio_Ofilter.h"

// Writes the natural format through an output device: each value as its
// bytes in memory order (a bool as its byte), arrays back to back.
class PLINTOR_API bio_OinternalFilter : public bio_Ofilter {
 public:
  // The device is held by address, so it must outlive the last write. The filter's destructor is
  // not redeclared here, so flushing stays with the device's user.
  explicit bio_OinternalFilter(bio_Odevice& device) : bio_Ofilter(&device) {}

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

 private:
  template <class T>
  PLINTOR_HIDDEN void PutValue(T const& value);
  template <class T>
  PLINTOR_HIDDEN void PutValues(T const* values, unsigned count);
};

#endif
