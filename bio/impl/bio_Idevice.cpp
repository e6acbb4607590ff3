/*
 * Base of the input devices: it hands out the unread part of the current buffer and fetches
 * another when that is used up.
 */
#include "bio/bio_Idevice.h"

bio_Idevice::~bio_Idevice() {}

void bio_Idevice::donePulling() {}

unsigned bio_Idevice::Window(char*& at) {
  if (!m_Buffer || m_Buffer->m_Position >= m_Buffer->m_End) {
    if (m_Buffer) Release();
    m_Buffer = NextBuffer();
    if (!m_Buffer) {
      at = nullptr;
      return 0;
    }
  }
  at = m_Buffer->m_Data + m_Buffer->m_Position;
  return m_Buffer->m_End > m_Buffer->m_Position ? m_Buffer->m_End - m_Buffer->m_Position : 0;
}
