#include "uti/uti_Rotor.h"

#include <cstring>
#include <new>

#include "uti/uti_Rotorobj.h"
#include "vessik/mem_Alloc.h"

namespace {

// Six rotors: the machine every handle uses.
constexpr int kRotors = 6;

// A work copy of the bytes with a zero after them; the caller frees it.
unsigned char* WorkCopy(char const* bytes, int n) {
  auto* work = static_cast<unsigned char*>(mem_Malloc(static_cast<size_t>(n) + 1));
  if (!work) throw std::bad_alloc();
  std::memcpy(work, bytes, static_cast<size_t>(n));
  work[n] = 0;
  return work;
}

// The bytes of text transformed from the initial setting, as a string of
// the same length.
cow_String Transform(uti_Rotorobj& machine, cow_String const& text, bool encipher) {
  int32_t const n = text.Length();
  if (n == 0) return cow_String();
  unsigned char* work = WorkCopy(text.c_str(), n);
  if (encipher)
    machine.Encipher(work, n, true);
  else
    machine.Decipher(work, n, true);
  return cow_String(reinterpret_cast<char*>(work), n, atr_StringBase::Adopt);
}

}  // namespace

uti_Rotor::uti_Rotor(cow_String key) : m_Rotor(new uti_Rotorobj(kRotors, key)) {}

uti_Rotor::~uti_Rotor() { delete m_Rotor; }

cow_String uti_Rotor::Encrypt(cow_String text) { return Transform(*m_Rotor, text, true); }

cow_String uti_Rotor::Decrypt(cow_String data) { return Transform(*m_Rotor, data, false); }

// The work area is this call's own, length + 1 bytes: any length works, and
// calls on different objects do not share it.
void uti_Rotor::Decrypt(char* buffer, int length) {
  if (length < 0) return;
  unsigned char* work = WorkCopy(buffer, length);
  m_Rotor->Decipher(work, length, true);
  size_t const end = std::strlen(reinterpret_cast<char const*>(work));
  std::memcpy(buffer, work, end + 1);
  mem_Free(work);
}
