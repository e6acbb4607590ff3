/*
 * Base of the output devices: it offers the free space behind the bytes written so far, and
 * flushes and asks for a buffer when none is left.
 */
#include "bio/bio_Odevice.h"

#include "vessik/omi_FatalError.h"

bio_Odevice::~bio_Odevice() {}

void bio_Odevice::donePushing() {}

unsigned bio_Odevice::Window(char*& at) {
  if (!m_Buffer || m_Buffer->m_End >= m_Buffer->m_Size) {
    if (m_Buffer) Flush();
    m_Buffer = NextBuffer();
    // A writer would otherwise wait for room forever.
    if (!m_Buffer || m_Buffer->m_End >= m_Buffer->m_Size) throw omi_FatalError("bio_Odevice: no room to write", 0);
  }
  at = m_Buffer->m_Data + m_Buffer->m_End;
  return m_Buffer->m_Size - m_Buffer->m_End;
}
