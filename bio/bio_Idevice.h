#ifndef BIO_BIO_IDEVICE_H
#define BIO_BIO_IDEVICE_H

#include "bio/bio_Buffer.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Where an input filter takes its bytes from: a window onto the unread part
// of the current buffer, refilled by the derived device once it is read.
class PLINTOR_API bio_Idevice : public mem_AllocationOperators {
 public:
  virtual ~bio_Idevice();
  // Told when the reader is done; nothing in the base.
  virtual void donePulling();
  // The reader is done with what the current buffer held.
  virtual void Release() = 0;
  // A buffer with data to read (or none left: an empty window).
  virtual bio_Buffer* NextBuffer() = 0;

  // The unread bytes of the current buffer (released and replaced first
  // when there is none or it is all read): at points at them, the result is
  // their count, 0 when the device has nothing more.
  unsigned Window(char*& at);
  // n bytes of the window were read.
  void Advance(unsigned n) { m_Buffer->m_Position += n; }

  bio_Idevice(bio_Idevice const&) = delete;
  bio_Idevice& operator=(bio_Idevice const&) = delete;

 protected:
  explicit bio_Idevice(bio_Buffer* buffer) : m_Buffer(buffer) {}

  bio_Buffer* m_Buffer;
};

#endif
