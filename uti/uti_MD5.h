#ifndef UTI_UTI_MD5_H
#define UTI_UTI_MD5_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// The MD5 message digest of RFC 1321 over data appended in any number of
// pieces. The digest is 16 raw bytes (not hexadecimal text); it is computed
// once and kept until Reset.
//
// MD5 is broken as a cryptographic hash (collisions are cheap to make). It
// is here to check and name data the application has stored in this form;
// it does not protect anything against a deliberate forger.
class PLINTOR_API uti_MD5 {
 public:
  uti_MD5();

  // A new message: bit count 0, the initial state of RFC 1321, no digest.
  uti_MD5& Reset();
  // Adds n bytes to the message; nothing for n < 1. Raises
  // nex_AssertException "m_Digest.Empty()" once Digest has been taken and
  // no Reset followed; nothing is appended then.
  uti_MD5& Append(unsigned char const* data, int n);
  uti_MD5& Append(char const* data, int n);
  // The string's bytes, embedded NULs included, without a terminator.
  uti_MD5& Append(cow_String const& data);
  // The 16 digest bytes: A, B, C, D, each low byte first. The first call
  // finishes the message; later calls return the same bytes.
  cow_String Digest();

 private:
  void Transform(unsigned char const* block);

  cow_String m_Digest;        // empty until Digest
  uint32_t m_Count[2];        // message length in bits, low word first
  uint32_t m_State[4];        // A, B, C, D
  unsigned char m_Buffer[64]; // input not yet transformed
};

#endif
