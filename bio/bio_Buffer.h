#ifndef BIO_BIO_BUFFER_H
#define BIO_BIO_BUFFER_H

#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// A fixed block of bytes that devices fill and drain: bytes [m_Position,
// m_End) are written and not yet read, [m_End, m_Size) are free. Devices
// move the two marks; the buffer itself only owns the block.
class PLINTOR_API bio_Buffer : public mem_AllocationOperators {
 public:
  // size bytes from the core library's allocator, 4096 for 0 (std::bad_alloc
  // when they cannot be had).
  explicit bio_Buffer(unsigned size);
  bio_Buffer(bio_Buffer const&) = delete;
  bio_Buffer& operator=(bio_Buffer const&) = delete;
  ~bio_Buffer();

  unsigned m_End;       // bytes written so far
  unsigned m_Position;  // bytes read so far
  unsigned m_Size;
  char* m_Data;

 private:
  char* m_Storage;  // the same block as m_Data; freed by the destructor
};

#endif
