/*
 * Computes the MD5 digest of RFC 1321 over data handed in piece by piece. Append gathers bytes in
 * m_Buffer, has Transform fold each full 64-byte block into m_State, and tracks the length in bits
 * in m_Count. Digest pads, finishes and keeps the result in m_Digest; from then on that non-empty
 * string blocks further Append calls until Reset.
 */
#include "uti/uti_MD5.h"

#include <cstring>

#include "nex/nex_AssertException.h"

namespace {

// Builds the word byte by byte, so neither the host's byte order nor the alignment of p matters:
// 01 02 03 04 gives 0x04030201.
uint32_t LoadLittle(unsigned char const* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void StoreLittle(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

// s must lie in 1 to 31, as a shift by 32 is undefined; the steps below use 4 to 23.
constexpr uint32_t RotateLeft(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

// The four round functions and steps of RFC 1321, section 3.4.
constexpr uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
constexpr uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
constexpr uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
constexpr uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Changes a alone. Transform rotates the argument order from call to call, so its a, d, c and b
// are updated in turn.
template <uint32_t (*Round)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t x, int s, uint32_t t) {
  a = b + RotateLeft(a + Round(b, c, d) + x + t, s);
}

}  // namespace

uti_MD5::uti_MD5() { Reset(); }

uti_MD5& uti_MD5::Reset() {
  m_Count[0] = m_Count[1] = 0;
  m_State[0] = 0x67452301;
  m_State[1] = 0xefcdab89;
  m_State[2] = 0x98badcfe;
  m_State[3] = 0x10325476;
  // Emptying the digest lets Append work again. m_Buffer needs no clearing, since a zero count
  // marks its bytes as unused.
  m_Digest = cow_String();
  return *this;
}

uti_MD5& uti_MD5::Append(unsigned char const* data, int n) {
  // Comes before the length test, so even an empty piece is refused once the digest exists.
  if (!m_Digest.IsEmpty()) nex_AssertException(cow_String("m_Digest.Empty()")).Throw(__FILE__, __LINE__);
  if (n < 1) return *this;
  uint32_t const length = static_cast<uint32_t>(n);
  uint32_t const used = (m_Count[0] >> 3) & 0x3f;
  // The bit count is 64 bits in two words: carry into the high word.
  m_Count[0] += length << 3;
  // A sum below the addend means the low word wrapped. The next line adds the three top bits of
  // length that the shift by 3 pushed out.
  if (m_Count[0] < (length << 3)) ++m_Count[1];
  m_Count[1] += length >> 29;

  uint32_t const room = 64 - used;
  uint32_t i = 0;
  // With 60 bytes waiting and 100 new ones, room is 4: four bytes complete the buffer, one block
  // is transformed straight from data at offset 4, and the 32 bytes from offset 68 wait in the
  // buffer.
  if (length >= room) {
    std::memcpy(m_Buffer + used, data, room);
    Transform(m_Buffer);
    for (i = room; i + 63 < length; i += 64) Transform(data + i);
    std::memcpy(m_Buffer, data + i, length - i);
  } else {
    std::memcpy(m_Buffer + used, data, length);
  }
  return *this;
}

uti_MD5& uti_MD5::Append(char const* data, int n) {
  return Append(reinterpret_cast<unsigned char const*>(data), n);
}

uti_MD5& uti_MD5::Append(cow_String const& data) { return Append(data.c_str(), data.Length()); }

// Finished on a copy: when the digest string cannot be made, this object
// is left as it was and a later call finishes the same message.
cow_String uti_MD5::Digest() {
  if (!m_Digest.IsEmpty()) return m_Digest;
  uti_MD5 finished(*this);
  unsigned char bits[8];
  // Taken from this object, as the padding appended below raises the count in finished.
  StoreLittle(bits, m_Count[0]);
  StoreLittle(bits + 4, m_Count[1]);
  // A 0x80 byte and zeros up to 56 bytes modulo 64, then the bit count.
  static unsigned char const padding[64] = {0x80};
  uint32_t const used = (m_Count[0] >> 3) & 0x3f;
  // Adds 1 to 64 bytes, so the eight count bytes end exactly on a block: 55 used gets 1, while 56
  // used gets 64 and spills into a second block.
  finished.Append(padding, static_cast<int>(used < 56 ? 56 - used : 120 - used));
  finished.Append(bits, 8);
  char digest[16];
  for (int i = 0; i < 4; ++i) StoreLittle(reinterpret_cast<unsigned char*>(digest) + 4 * i, finished.m_State[i]);
  // Sixteen raw bytes, not hexadecimal text; the length is given because a byte may be zero.
  cow_String const result(digest, 16);
  *this = finished;
  // Set after the assignment, which copied the still empty m_Digest of finished.
  m_Digest = result;
  return result;
}

void uti_MD5::Transform(unsigned char const* block) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLittle(block + 4 * i);
  uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];

  Step<F>(a, b, c, d, x[0], 7, 0xd76aa478);
  Step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
  Step<F>(c, d, a, b, x[2], 17, 0x242070db);
  Step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
  Step<F>(a, b, c, d, x[4], 7, 0xf57c0faf);
  Step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
  Step<F>(c, d, a, b, x[6], 17, 0xa8304613);
  Step<F>(b, c, d, a, x[7], 22, 0xfd469501);
  Step<F>(a, b, c, d, x[8], 7, 0x698098d8);
  Step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
  Step<F>(c, d, a, b, x[10], 17, 0xffff5bb1);
  Step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
  Step<F>(a, b, c, d, x[12], 7, 0x6b901122);
  Step<F>(d, a, b, c, x[13], 12, 0xfd987193);
  Step<F>(c, d, a, b, x[14], 17, 0xa679438e);
  Step<F>(b, c, d, a, x[15], 22, 0x49b40821);

  // Each round takes all sixteen words in its own order: here the index moves on by 5 modulo 16,
  // in the next round by 3 and in the last by 7.
  Step<G>(a, b, c, d, x[1], 5, 0xf61e2562);
  Step<G>(d, a, b, c, x[6], 9, 0xc040b340);
  Step<G>(c, d, a, b, x[11], 14, 0x265e5a51);
  Step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aa);
  Step<G>(a, b, c, d, x[5], 5, 0xd62f105d);
  Step<G>(d, a, b, c, x[10], 9, 0x02441453);
  Step<G>(c, d, a, b, x[15], 14, 0xd8a1e681);
  Step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8);
  Step<G>(a, b, c, d, x[9], 5, 0x21e1cde6);
  Step<G>(d, a, b, c, x[14], 9, 0xc33707d6);
  Step<G>(c, d, a, b, x[3], 14, 0xf4d50d87);
  Step<G>(b, c, d, a, x[8], 20, 0x455a14ed);
  Step<G>(a, b, c, d, x[13], 5, 0xa9e3e905);
  Step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8);
  Step<G>(c, d, a, b, x[7], 14, 0x676f02d9);
  Step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8a);

  Step<H>(a, b, c, d, x[5], 4, 0xfffa3942);
  Step<H>(d, a, b, c, x[8], 11, 0x8771f681);
  Step<H>(c, d, a, b, x[11], 16, 0x6d9d6122);
  Step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
  Step<H>(a, b, c, d, x[1], 4, 0xa4beea44);
  Step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
  Step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60);
  Step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
  Step<H>(a, b, c, d, x[13], 4, 0x289b7ec6);
  Step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
  Step<H>(c, d, a, b, x[3], 16, 0xd4ef3085);
  Step<H>(b, c, d, a, x[6], 23, 0x04881d05);
  Step<H>(a, b, c, d, x[9], 4, 0xd9d4d039);
  Step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
  Step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8);
  Step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

  Step<I>(a, b, c, d, x[0], 6, 0xf4292244);
  Step<I>(d, a, b, c, x[7], 10, 0x432aff97);
  Step<I>(c, d, a, b, x[14], 15, 0xab9423a7);
  Step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
  Step<I>(a, b, c, d, x[12], 6, 0x655b59c3);
  Step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
  Step<I>(c, d, a, b, x[10], 15, 0xffeff47d);
  Step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
  Step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f);
  Step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
  Step<I>(c, d, a, b, x[6], 15, 0xa3014314);
  Step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
  Step<I>(a, b, c, d, x[4], 6, 0xf7537e82);
  Step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
  Step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb);
  Step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

  // The result is added to the state the block started from, which chains it to the blocks before.
  m_State[0] += a;
  m_State[1] += b;
  m_State[2] += c;
  m_State[3] += d;
}
