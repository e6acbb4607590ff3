#ifndef BIO_BIO_IMEMORYDEVICE_H
#define BIO_BIO_IMEMORYDEVICE_H

#include "bio/bio_Idevice.h"

// The reading end of a queue in one buffer. Once everything written is
// read, its window is empty and the reading filter reports the end.
class PLINTOR_API bio_ImemoryDevice : public bio_Idevice {
 public:
  explicit bio_ImemoryDevice(bio_Buffer& buffer) : bio_Idevice(&buffer) {}

  void Release() override;
  bio_Buffer* NextBuffer() override;
};

#endif
