/*
 * Takes the block once and frees it through m_Storage, whatever m_Data points at by then.
 */
#include "bio/bio_Buffer.h"

#include "vessik/mem_Alloc.h"

bio_Buffer::bio_Buffer(unsigned size) : m_End(0), m_Position(0), m_Size(size ? size : 4096), m_Data(nullptr) {
  m_Storage = static_cast<char*>(mem_OperatorNewThrow(m_Size));
  m_Data = m_Storage;
}

bio_Buffer::~bio_Buffer() {
  mem_Free(m_Storage);
  m_Storage = nullptr;
}
