/*
 * Keeps an error's message in one reference-counted block: construction sets the count to 1,
 * copying adds a share, and Release drops one, the last owner freeing the block.
 */
#include "vessik/omi_FatalError.h"

#include <atomic>
#include <cstring>
#include <new>

#include "vessik/mem_Alloc.h"

// One allocation: the share count, followed by the NUL-terminated message.
struct omi_FatalError::Text {
  std::atomic<int> m_Shares;
  char* Chars() { return reinterpret_cast<char*>(this + 1); }
};

omi_FatalError::omi_FatalError(char const* message, int number) : m_Message(nullptr), m_Number(number) {
  if (!message) message = "";
  size_t length = std::strlen(message);
  void* block = mem_OperatorNewThrow(sizeof(Text) + length + 1);
  m_Message = ::new (block) Text{{1}};
  std::memcpy(m_Message->Chars(), message, length + 1);
}

omi_FatalError::omi_FatalError(omi_FatalError const& other) noexcept
    : m_Message(other.m_Message), m_Number(other.m_Number) {
  m_Message->m_Shares.fetch_add(1, std::memory_order_relaxed);
}

omi_FatalError& omi_FatalError::operator=(omi_FatalError const& other) noexcept {
  // Taking the new share before dropping the old one keeps the block alive on self-assignment: a
  // count of 1 goes to 2 and back to 1.
  other.m_Message->m_Shares.fetch_add(1, std::memory_order_relaxed);
  Release();
  m_Message = other.m_Message;
  m_Number = other.m_Number;
  return *this;
}

omi_FatalError::~omi_FatalError() { Release(); }

void omi_FatalError::Release() noexcept {
  // fetch_sub returns the count before the decrement, so 1 marks the last owner.
  if (m_Message->m_Shares.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    m_Message->~Text();
    mem_Free(m_Message);
  }
}

char const* omi_FatalError::GetMessage() const { return m_Message->Chars(); }
