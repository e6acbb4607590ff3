#ifndef BIO_BIO_OMEMORYDEVICE_H
#define BIO_BIO_OMEMORYDEVICE_H

#include "bio/bio_Odevice.h"

// The writing end of a queue in one buffer (the reading end is a
// bio_ImemoryDevice over the same buffer). When the buffer is full, the
// unread bytes move to its front to make room.
class PLINTOR_API bio_OmemoryDevice : public bio_Odevice {
 public:
  explicit bio_OmemoryDevice(bio_Buffer& buffer) : bio_Odevice(&buffer) {}

  // Nothing to hand on: the reader takes the bytes from the buffer.
  void Flush() override;
  // Makes room by dropping what was read; throws omi_FatalError "buffer
  // overflow in oMemoryDevice" when the buffer is full and nothing was read.
  bio_Buffer* NextBuffer() override;
};

#endif
