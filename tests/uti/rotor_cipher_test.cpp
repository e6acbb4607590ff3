/*
 * Checks the rotor cipher against RotorModel, a second implementation in plain integers. The
 * model's constructor folds the key into three seeds, Build turns the seeds into rotors, and Run
 * sends the bytes through them while the rotors step. Random inputs and pinned outputs compare the
 * two; further tests cover round trips, repeated calls on one object, the Decrypt form that works
 * in place on a character buffer, and the lower limit of the rotor count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cipher_test_support.h"
#include "nex/nex_TextException.h"
#include "uti/uti_Rotor.h"
#include "uti/uti_Rotorobj.h"

namespace {

class RotorCipher : public LibraryUpTest {};

// The machine written out step by step, in plain integers, for comparison.
class RotorModel {
 public:
  // Mixes the key into five 16-bit words, of which the first three become the seeds. An empty key
  // skips the loop, so the seeds then come straight from the starting values.
  explicit RotorModel(std::string const& key, int rotors = 6) : m_Rotors(rotors) {
    int a[5];
    for (int i = 0; i < 5; ++i) a[i] = uti_Rotorobj::KeyStart[i] & 0xffff;
    for (char ch : key) {
      // The sign extension reaches the upper byte: 0x80 becomes 0xff80, where an unsigned reading
      // would give 0x0080 and a different seed.
      int const c = static_cast<int8_t>(ch) & 0xffff;  // signed character, 16 bits
      // Rotates the word left by three bits within 16: 0x8001 gives 0x0008 from the shift and
      // 0x0004 from the top bits, together 0x000c.
      for (int& v : a) v = ((v << 3) | (v >> 13)) & 0xffff;
      a[0] = (a[0] + c) & 0xffff;
      a[1] = a[1] ^ c;
      a[2] = (a[2] - c) & 0xffff;
      a[3] = (c - a[3]) & 0xffff;
      a[4] = a[4] ^ (~c & 0xffff);
    }
    // Makes the second word odd, so this seed is not zero; a generator that just multiplies would
    // stay at zero.
    a[1] |= 1;
    // Reads the words as signed 16-bit numbers, so 0xffff becomes -1. Random has to cope with such
    // negative seeds.
    for (int i = 0; i < 3; ++i) m_Seed[i] = a[i] >= 0x8000 ? a[i] - 0x10000 : a[i];
  }

  std::string Run(std::string data, bool encipher) {
    // Rebuilding the rotors makes each run start from the initial setting, whatever ran before.
    Build();
    for (char& ch : data) {
      int c = static_cast<unsigned char>(ch);
      // Enciphering applies the exclusive-or and then the table, from the first rotor to the last.
      // Deciphering must undo this backwards: last rotor first, inverse table before the
      // exclusive-or.
      if (encipher)
        for (int r = 0; r < m_Rotors; ++r) c = m_Forward[r][(m_Position[r] ^ c) % 256];
      else
        for (int r = m_Rotors - 1; r >= 0; --r) c = (m_Inverse[r][c] ^ m_Position[r]) % 256;
      ch = static_cast<char>(c);
      // The rotors step after each byte in the same way for both directions and without regard to
      // the data, which keeps deciphering aligned with enciphering.
      for (int r = 0; r < m_Rotors; ++r) {
        int const v = m_Position[r] + m_Step[r];
        m_Position[r] = v % 256;
        // An overflow pushes the next rotor on by one before that rotor takes its own step:
        // position 250 with step 9 gives 259, so 3 and a carry. The last rotor's carry is dropped.
        if (v >= 256 && r + 1 < m_Rotors) m_Position[r + 1] = (m_Position[r + 1] + 1) % 256;
      }
    }
    return data;
  }

 private:
  // Advances three small generators and returns the fraction of their sum, scaled to 0 through n -
  // 1.
  int Random(int n) {
    static int const mult[3] = {171, 172, 170}, mod[3] = {30269, 30307, 30323};
    for (int i = 0; i < 3; ++i) {
      m_State[i] = (mult[i] * m_State[i]) % mod[i];
      // In C++ the remainder takes the sign of the dividend: a seed of -1 gives -171, which
      // becomes 30098 after adding 30269.
      if (m_State[i] < 0) m_State[i] += mod[i];
    }
    // The order of the terms matters, since rounding can change the last bit of a floating-point
    // sum and with it the truncated result.
    double u = static_cast<double>(m_State[1]) / mod[1] + static_cast<double>(m_State[0]) / mod[0] +
               static_cast<double>(m_State[2]) / mod[2];
    u -= static_cast<int>(u);
    if (u >= 1.0) u = 0;
    return static_cast<int>(u * n) % n;
  }

  void Build() {
    // Works on a copy, so that the seeds survive for the next run.
    for (int i = 0; i < 3; ++i) m_State[i] = m_Seed[i];
    m_Forward.assign(m_Rotors, std::vector<int>(256));
    m_Inverse.assign(m_Rotors, std::vector<int>(256));
    m_Position.assign(m_Rotors, 0);
    m_Step.assign(m_Rotors, 0);
    // The order of the draws is part of the cipher: position, step, then the permutation, one
    // rotor after another. Any other order gives different rotors from the same key.
    for (int r = 0; r < m_Rotors; ++r) {
      m_Position[r] = Random(256);
      // The step is odd and lies between 1 and 255. An odd step shares no factor with 256, so
      // apart from carries a rotor passes through all positions before repeating.
      m_Step[r] = (2 * Random(128) + 1) % 256;
      for (int i = 0; i < 256; ++i) m_Forward[r][i] = i;
      // Shuffles from the top down, swapping entry k - 1 with a random entry at or below it, so
      // the table stays a permutation and has an inverse.
      for (int k = 256; k >= 2; --k) {
        int const j = Random(k);
        std::swap(m_Forward[r][j], m_Forward[r][k - 1]);
      }
      for (int i = 0; i < 256; ++i) m_Inverse[r][m_Forward[r][i]] = i;
    }
  }

  int m_Rotors;
  int m_Seed[3];
  int m_State[3] = {0, 0, 0};
  std::vector<std::vector<int>> m_Forward, m_Inverse;
  std::vector<int> m_Position, m_Step;
};

std::string Encrypt(std::string const& key, std::string const& text) {
  return Bytes(uti_Rotor(Cow(key)).Encrypt(Cow(text)));
}

TEST_F(RotorCipher, MatchesTheModelOnRandomKeysAndTexts) {
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(6127);
  for (int round = 0; round < 40; ++round) {
    std::string const key = RandomBytes(rng, std::uniform_int_distribution<size_t>(0, 24)(rng));
    std::string const text = RandomBytes(rng, std::uniform_int_distribution<size_t>(0, 2000)(rng));
    uti_Rotor rotor(Cow(key));
    std::string const cipher = Bytes(rotor.Encrypt(Cow(text)));
    ASSERT_EQ(ToHex(cipher), ToHex(RotorModel(key).Run(text, true))) << "key " << ToHex(key);
    // Deciphers the plain text rather than the cipher text, so this direction is compared with the
    // model on its own and not merely as the reverse of Encrypt.
    EXPECT_EQ(ToHex(Bytes(rotor.Decrypt(Cow(text)))), ToHex(RotorModel(key).Run(text, false)));
  }
}

// Pinned from the model: a change of the starting values, the generator or
// the steps, or a key byte read unsigned, shows here.
TEST_F(RotorCipher, PinnedCiphertexts) {
  struct Row {
    std::string key, text, cipher;
  };
  // The third text is built with its length, 11, because it holds zero bytes that would end a
  // plain C string.
  Row const rows[] = {
      {"", "A", "bd"},
      {"key", "attack at dawn", "87a3eb3b80bbed17ad242612a937"},
      {"\x80\xff\x7f", std::string("zero\0bytes\0", 11), "9716a79875161e804c1c3e"},
      {"Schl\xc3\xbc" "ssel", std::string(40, 'x'), "5c914bf9ff31c133ec3eced8a3e9f3f0e2cb0c2eb1db0146b0bfa14d99ef0742bcaabe4ccb5b39e7"},
  };
  for (Row const& row : rows) {
    EXPECT_EQ(ToHex(Encrypt(row.key, row.text)), row.cipher) << ToHex(row.key);
    EXPECT_EQ(ToHex(RotorModel(row.key).Run(row.text, true)), row.cipher) << ToHex(row.key);
  }
}

TEST_F(RotorCipher, RoundTripKeepsLengthAndZeroBytes) {
  std::mt19937 rng(42);
  for (size_t n : {1, 2, 255, 256, 257, 5000}) {
    std::string text = RandomBytes(rng, n);
    // Puts a zero byte in the middle; for a length of 1 it is the whole text.
    text[n / 2] = '\0';
    uti_Rotor rotor(cow_String("round trip"));
    cow_String const cipher = rotor.Encrypt(Cow(text));
    EXPECT_EQ(static_cast<size_t>(cipher.Length()), n);
    EXPECT_NE(Bytes(cipher), text);
    cow_String const back = rotor.Decrypt(cipher);
    EXPECT_EQ(static_cast<size_t>(back.Length()), n);
    EXPECT_EQ(Bytes(back), text);
  }
}

TEST_F(RotorCipher, EveryCallStartsFromTheInitialSetting) {
  std::string const text = "the same text, twice";
  uti_Rotor one(cow_String("k")), other(cow_String("k"));
  std::string const first = Bytes(one.Encrypt(Cow(text)));
  // Moves the rotors with a longer, different input, which must not affect the Encrypt that
  // follows.
  one.Decrypt(Cow(first + "more"));
  EXPECT_EQ(Bytes(one.Encrypt(Cow(text))), first);
  EXPECT_EQ(Bytes(other.Encrypt(Cow(text))), first);
  EXPECT_EQ(one.Encrypt(cow_String()).Length(), 0);
  EXPECT_EQ(one.Decrypt(cow_String()).Length(), 0);
}

TEST_F(RotorCipher, HighBitOfAKeyByteChangesTheOutput) {
  std::string const text(64, 'a');
  // These keys differ in the top bit of one byte, so an implementation that dropped that bit would
  // give equal outputs.
  EXPECT_NE(Encrypt("ab\x01", text), Encrypt("ab\x81", text));
  EXPECT_NE(Encrypt("\x7f", text), Encrypt("\xff", text));
  EXPECT_NE(Encrypt("key", text), Encrypt("kez", text));
}

// The buffer is exactly length + 1 bytes on the heap, so a sanitizer build
// sees any write past it.
TEST_F(RotorCipher, BufferDecryptRestoresTheTextWithItsTerminator) {
  std::mt19937 rng(7);
  uti_Rotor rotor(cow_String("buffer key"));
  for (int n : {0, 1, 255, 256, 10000}) {
    // The comparison needs a text free of zero bytes, since decrypting in place stops at the first
    // one.
    std::string const text = RandomBytes(rng, static_cast<size_t>(n), true);
    std::string const cipher = Bytes(rotor.Encrypt(Cow(text)));
    auto buffer = std::make_unique<char[]>(static_cast<size_t>(n) + 1);
    std::memcpy(buffer.get(), cipher.data(), cipher.size());
    // Marks the terminator's place, so that the zero found there later must have been written by
    // Decrypt. With n = 0 that is the sole byte written.
    buffer[n] = '#';
    rotor.Decrypt(buffer.get(), n);
    EXPECT_EQ(std::string(buffer.get(), static_cast<size_t>(n)), text) << n;
    EXPECT_EQ(buffer[n], '\0') << n;
  }
}

TEST_F(RotorCipher, BufferDecryptEndsAtTheFirstZeroByte) {
  uti_Rotor rotor(cow_String("k2"));
  std::string const text("abc\0def", 7);
  std::string const cipher = Bytes(rotor.Encrypt(Cow(text)));
  char buffer[8];
  std::memcpy(buffer, cipher.data(), 7);
  buffer[7] = '#';
  rotor.Decrypt(buffer, 7);
  EXPECT_STREQ(buffer, "abc");
  // The text's zero is at index 3, so decrypting stops there: bytes 4 to 6 are still cipher text,
  // and no terminator replaces the mark at index 7.
  EXPECT_EQ(std::string(buffer + 4, 4), cipher.substr(4, 3) + "#") << "bytes after the zero stay as they were";

  char untouched[] = "xyz";
  // A negative length leaves the buffer alone and writes no terminator either.
  rotor.Decrypt(untouched, -1);
  EXPECT_STREQ(untouched, "xyz");
}

TEST_F(RotorCipher, RotorCountBelowOneIsRefused) {
  for (int rotors : {0, -1, -1000}) EXPECT_THROW(uti_Rotorobj(rotors, cow_String("k")), nex_TextException) << rotors;
  // One rotor is the smallest count accepted. The bytes come back only if both calls begin at the
  // same rotor setting.
  uti_Rotorobj one(1, cow_String("k"));
  unsigned char data[3] = {1, 2, 3};
  one.Encipher(data, 3, true);
  one.Decipher(data, 3, true);
  EXPECT_EQ(data[0], 1);
  EXPECT_EQ(data[2], 3);
}

}  // namespace
