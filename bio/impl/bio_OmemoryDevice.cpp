/*
 * Output device over one buffer, which regains room by dropping the bytes before m_Position and
 * moving the rest to the front.
 */
#include "bio/bio_OmemoryDevice.h"

#include <cstring>

#include "vessik/omi_FatalError.h"

void bio_OmemoryDevice::Flush() {}

bio_Buffer* bio_OmemoryDevice::NextBuffer() {
  bio_Buffer& b = *m_Buffer;
  if (b.m_End <= b.m_Position) {
    b.m_End = 0;
    b.m_Position = 0;
  } else if (b.m_Position > 0) {
    std::memmove(b.m_Data, b.m_Data + b.m_Position, b.m_End - b.m_Position);
    b.m_End -= b.m_Position;
    b.m_Position = 0;
  } else {
    throw omi_FatalError("buffer overflow in oMemoryDevice", 0);
  }
  return m_Buffer;
}
