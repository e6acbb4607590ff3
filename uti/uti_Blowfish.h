#ifndef UTI_UTI_BLOWFISH_H
#define UTI_UTI_BLOWFISH_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "uti/DWord.h"

// The Blowfish block cipher (64-bit blocks, 16 rounds, a P-array and four
// S-boxes derived from a password) in electronic-codebook mode: every block
// is enciphered on its own, with no chaining.
//
// This reads and writes the data the application has stored in this form;
// it serves compatibility and obfuscation, not the protection of secrets.
// Codebook mode shows equal blocks as equal, the string forms pad with zero
// bytes, and the password is the key as it stands (no key derivation). The
// library holds no key or password of its own: the password always comes
// from the caller.
//
// Byte forms: every 4-byte group is one big-endian word, so the strings are
// the standard Blowfish byte stream on any machine.
//
// No lock: the cipher operations only read the tables; Set_Passwd and Reset
// rewrite them.
class PLINTOR_API uti_Blowfish {
 public:
  uti_Blowfish();
  // Scrubs the key-dependent tables.
  ~uti_Blowfish();
  uti_Blowfish(uti_Blowfish const&) = default;
  uti_Blowfish& operator=(uti_Blowfish const&) = default;

  // The published initial tables (the hexadecimal digits of pi).
  void Reset();
  // Reset, then the key schedule over the password's bytes up to its first
  // NUL. An empty password leaves the initial tables.
  void Set_Passwd(cow_String password);

  // Enciphers (deciphers) the n / 8 blocks at data in place; n is a byte
  // count. Raises nex_TextException, thrown by value and with the data
  // unchanged, when n is not a multiple of 8.
  void EncryptDWords(DWord* data, int n) const;
  void DecryptDWords(DWord* data, int n) const;

  // The text padded with zero bytes to a multiple of 8 (nothing added when
  // it is one already), enciphered. An empty text gives an empty result.
  cow_String Encrypt(cow_String text) const;
  // The data deciphered, of the same length; padding that Encrypt added
  // stays. Raises nex_TextException, thrown by value, when the length is not
  // a multiple of 8.
  cow_String Decrypt(cow_String data) const;

 private:
  void EncipherBlock(uint32_t& left, uint32_t& right) const;
  void DecipherBlock(uint32_t& left, uint32_t& right) const;
  uint32_t Round(uint32_t x) const;
  cow_String TransformText(cow_String const& text, int32_t length, bool encipher) const;

  uint32_t m_P[18];
  uint32_t m_S[4][256];
};

#endif
