/*
 * Holds a stream's format flags, width and open state; the setters return the previous value for
 * restoring.
 */
#include "vessik/aio_ios.h"

int aio_ios::setf(int bits) {
  int old = m_Flags;
  m_Flags |= bits;
  return old;
}

int aio_ios::unsetf(int bits) {
  int old = m_Flags;
  m_Flags &= ~bits;
  return old;
}

int aio_ios::width(int w) {
  int old = m_Width;
  m_Width = w;
  return old;
}

void aio_ios::close() { m_Open = false; }
