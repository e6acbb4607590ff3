#ifndef UTI_UTI_ROTOROBJ_H
#define UTI_UTI_ROTOROBJ_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// The machine of the rotor cipher (uti_Rotor is the handle callers use):
// rotors that are each a random permutation of the byte values, drawn from
// a pseudo-random generator seeded from the key, each with a position and an
// odd step. A byte passes through every rotor; then the rotors advance like
// an odometer.
//
// An obfuscation of stored data, not a cipher that protects secrets.
//
// The key derivation starts from the five values of KeyStart below. They are
// this build's own choice: data enciphered by a build with other starting
// values cannot be read here unless its owner supplies those values.
//
// One object serves one thread at a time: its state changes as it works.
class PLINTOR_API uti_Rotorobj : public mem_AllocationOperators {
 public:
  // The starting values of the five key-derivation accumulators.
  static constexpr int16_t KeyStart[5] = {0x3a5c, 0x1f27, 0x6d90, 0x48b3, 0x7e15};

  // Rotors of 256 entries; seeds from the key. Raises nex_TextException
  // when rotors is below 1. The rotors are built on first use.
  uti_Rotorobj(int rotors, cow_String key);
  ~uti_Rotorobj();
  uti_Rotorobj(uti_Rotorobj const&) = delete;
  uti_Rotorobj& operator=(uti_Rotorobj const&) = delete;

  // Transform n bytes in place, one after another. With startAgain, or when
  // the rotors are not built, the machine first goes back to its initial
  // setting. n < 1 transforms nothing.
  void Encipher(unsigned char* data, int n, bool startAgain);
  void Decipher(unsigned char* data, int n, bool startAgain);

 private:
  void ResetGenerator();
  // A number in [0, n) from the three-component generator.
  int Random(int16_t n);
  void BuildRotors();

  int32_t m_State[3];
  int16_t m_Seed[5];  // the first three start the generator
  bool m_Ready;       // the rotors are built for the current setting
  int m_Size;
  unsigned m_Mask;    // 0: reduce modulo m_Size
  int m_Rotors;
  uint8_t* m_Forward;   // m_Rotors x m_Size, rotor after rotor
  uint8_t* m_Inverse;   // m_Rotors x m_Size
  uint8_t* m_Position;  // one per rotor
  uint8_t* m_Step;      // one per rotor, odd
};

#endif
