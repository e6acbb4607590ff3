#include "uti/uti_Rotorobj.h"

#include <utility>

#include "nex/nex_TextException.h"
#include "typ/atr_TranslateFormat.h"
#include "vessik/mem_Alloc.h"

namespace {

// Applied Statistics algorithm AS 183 (Wichmann and Hill), in its published
// order: component i uses multiplier i and modulus i.
constexpr int32_t kMultiplier[3] = {171, 172, 170};
constexpr int32_t kModulus[3] = {30269, 30307, 30323};

constexpr uint16_t RotateLeft3(uint16_t v) { return static_cast<uint16_t>(v << 3 | v >> 13); }

// The machine's arrays and sizes held apart from the object: byte stores
// may alias anything, and this keeps the sizes and pointers in registers.
struct RotorView {
  uint8_t const* forward;
  uint8_t const* inverse;
  uint8_t* position;
  uint8_t const* step;
  int rotors;
  unsigned size;
  unsigned mask;  // 0: reduce modulo the size

  // The values reduced are a byte XOR a position or a position plus a step:
  // below twice the size, so no division is needed.
  unsigned Reduce(unsigned v) const {
    if (mask) return v & mask;
    return v < size ? v : v < 2 * size ? v - size : v % size;
  }

  // Odometer: a rotor whose position passes the size carries one into the
  // next rotor's position before that rotor takes its own step.
  void Advance() const {
    for (int r = 0; r < rotors; ++r) {
      unsigned const v = static_cast<unsigned>(position[r]) + step[r];
      position[r] = static_cast<uint8_t>(Reduce(v));
      if (v >= size && r + 1 < rotors) ++position[r + 1];
    }
  }
};

}  // namespace

uti_Rotorobj::uti_Rotorobj(int rotors, cow_String key)
    : m_State{0, 0, 0}, m_Seed{0, 0, 0, 0, 0}, m_Ready(false), m_Size(256), m_Mask(0), m_Rotors(rotors),
      m_Forward(nullptr), m_Inverse(nullptr), m_Position(nullptr), m_Step(nullptr) {
  if (rotors < 1)
    nex_TextException(atr_TranslateFormat("uti_Rotorobj: the number of rotors (%s) must be at least 1.",
                                          cow_String(rotors).c_str()))
        .Throw(__FILE__, __LINE__);

  // Every accumulator turns by 3 bits, then takes the key byte, read as a
  // signed character (0x80 enters as 0xFF80), in its own way.
  uint16_t a[5];
  for (int i = 0; i < 5; ++i) a[i] = static_cast<uint16_t>(KeyStart[i]);
  unsigned char const* bytes = reinterpret_cast<unsigned char const*>(key.c_str());
  for (int32_t i = 0; i < key.Length(); ++i) {
    uint16_t const c = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(bytes[i])));
    for (uint16_t& v : a) v = RotateLeft3(v);
    a[0] = static_cast<uint16_t>(a[0] + c);
    a[1] = static_cast<uint16_t>(a[1] ^ c);
    a[2] = static_cast<uint16_t>(a[2] - c);
    a[3] = static_cast<uint16_t>(c - a[3]);
    a[4] = static_cast<uint16_t>(a[4] ^ static_cast<uint16_t>(~c));
  }
  a[1] |= 1;
  for (int i = 0; i < 5; ++i) m_Seed[i] = static_cast<int16_t>(a[i]);
  ResetGenerator();

  // One block holds the four arrays.
  size_t const table = static_cast<size_t>(m_Rotors) * static_cast<size_t>(m_Size);
  auto* block = static_cast<uint8_t*>(mem_OperatorNewThrow(2 * table + 2 * static_cast<size_t>(m_Rotors)));
  m_Forward = block;
  m_Inverse = block + table;
  m_Position = block + 2 * table;
  m_Step = m_Position + m_Rotors;
}

uti_Rotorobj::~uti_Rotorobj() { mem_Free(m_Forward); }

void uti_Rotorobj::ResetGenerator() {
  for (int i = 0; i < 3; ++i) m_State[i] = m_Seed[i];
  m_Ready = false;
}

int uti_Rotorobj::Random(int16_t n) {
  for (int i = 0; i < 3; ++i) {
    int32_t s = (kMultiplier[i] * m_State[i]) % kModulus[i];
    if (s < 0) s += kModulus[i];
    m_State[i] = s;
  }
  // Component 1 first: the sum's rounding is part of the cipher.
  double u = static_cast<double>(m_State[1]) / kModulus[1] + static_cast<double>(m_State[0]) / kModulus[0] +
             static_cast<double>(m_State[2]) / kModulus[2];
  u -= static_cast<double>(static_cast<int32_t>(u));
  if (u >= 1.0) u = 0.0;
  int16_t const r = static_cast<int16_t>(static_cast<int32_t>(u * n));
  // u * n may round up to n itself; below that r is its own remainder.
  return r < n ? r : r % n;
}

void uti_Rotorobj::BuildRotors() {
  ResetGenerator();
  for (int r = 0; r < m_Rotors; ++r) {
    m_Position[r] = static_cast<uint8_t>(Random(static_cast<int16_t>(m_Size)));
    m_Step[r] = static_cast<uint8_t>((2 * Random(static_cast<int16_t>(m_Size / 2)) + 1) % 256);
    uint8_t* forward = m_Forward + static_cast<size_t>(r) * m_Size;
    uint8_t* inverse = m_Inverse + static_cast<size_t>(r) * m_Size;
    for (int i = 0; i < m_Size; ++i) forward[i] = static_cast<uint8_t>(i);
    for (int k = m_Size; k >= 2; --k) {
      int const j = Random(static_cast<int16_t>(k));
      std::swap(forward[j], forward[k - 1]);
      inverse[forward[k - 1]] = static_cast<uint8_t>(k - 1);
    }
    inverse[forward[0]] = 0;
  }
  m_Ready = true;
}

void uti_Rotorobj::Encipher(unsigned char* data, int n, bool startAgain) {
  if (startAgain || !m_Ready) BuildRotors();
  RotorView const v{m_Forward, m_Inverse, m_Position, m_Step, m_Rotors, static_cast<unsigned>(m_Size), m_Mask};
  for (int i = 0; i < n; ++i) {
    unsigned c = data[i];
    for (int r = 0; r < v.rotors; ++r)
      c = v.forward[static_cast<size_t>(r) * v.size + v.Reduce(v.position[r] ^ c)];
    data[i] = static_cast<unsigned char>(c);
    v.Advance();
  }
}

void uti_Rotorobj::Decipher(unsigned char* data, int n, bool startAgain) {
  if (startAgain || !m_Ready) BuildRotors();
  RotorView const v{m_Forward, m_Inverse, m_Position, m_Step, m_Rotors, static_cast<unsigned>(m_Size), m_Mask};
  for (int i = 0; i < n; ++i) {
    unsigned c = data[i];
    for (int r = v.rotors - 1; r >= 0; --r)
      c = v.Reduce(v.inverse[static_cast<size_t>(r) * v.size + c] ^ v.position[r]);
    data[i] = static_cast<unsigned char>(c);
    v.Advance();
  }
}
