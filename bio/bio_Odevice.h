#ifndef BIO_BIO_ODEVICE_H
#define BIO_BIO_ODEVICE_H

#include "bio/bio_Buffer.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Where an output filter puts its bytes: a window into the current buffer,
// refilled by the derived device when it is full. Other libraries derive
// devices that carry the bytes further (a connection, a file).
class PLINTOR_API bio_Odevice : public mem_AllocationOperators {
 public:
  virtual ~bio_Odevice();
  // Told when the writer is done; nothing in the base.
  virtual void donePushing();
  // Hand on what the current buffer holds.
  virtual void Flush() = 0;
  // A buffer with room to write.
  virtual bio_Buffer* NextBuffer() = 0;

  // The free room of the current buffer (flushed and replaced first when
  // there is none or it is full): at points at it, the result is its size.
  // Throws omi_FatalError when the device gives no room.
  unsigned Window(char*& at);
  // n bytes of the window were written.
  void Advance(unsigned n) { m_Buffer->m_End += n; }

  bio_Odevice(bio_Odevice const&) = delete;
  bio_Odevice& operator=(bio_Odevice const&) = delete;

 protected:
  explicit bio_Odevice(bio_Buffer* buffer) : m_Buffer(buffer) {}

  bio_Buffer* m_Buffer;
};

#endif
