#ifndef UTI_UTI_ROTOR_H
#define UTI_UTI_ROTOR_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class uti_Rotorobj;

// The library's own byte cipher keyed by a text: a six-rotor uti_Rotorobj.
// It keeps the length and takes any byte values. Every call starts again
// from the machine's initial setting, so equal texts give equal results
// under one key.
//
// An obfuscation for data the application has stored in this form; it does
// not protect secrets. Ciphertexts depend on the build's key-derivation
// starting values (uti_Rotorobj::KeyStart).
//
// One object serves one thread at a time.
class PLINTOR_API uti_Rotor {
 public:
  explicit uti_Rotor(cow_String key);
  ~uti_Rotor();
  uti_Rotor(uti_Rotor const&) = delete;
  uti_Rotor& operator=(uti_Rotor const&) = delete;

  cow_String Encrypt(cow_String text);
  cow_String Decrypt(cow_String data);
  // Deciphers the first length bytes of buffer in place and ends the result
  // as a text: it is copied back up to and including its first zero byte,
  // at the latest a terminator written at buffer[length]. The buffer needs
  // length + 1 bytes. A negative length does nothing.
  void Decrypt(char* buffer, int length);

 private:
  uti_Rotorobj* m_Rotor;
};

#endif
