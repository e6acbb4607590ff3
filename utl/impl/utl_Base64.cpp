/*
 * Turns bytes into Base64 text and back. Encoding computes the exact output size and fills one
 * buffer; decoding allocates an upper bound, trims newlines from the ends of the caller's own
 * string and maps each byte through a class table built from the encoder's alphabet. In both
 * directions a guard owns the buffer until just before a string adopts it, and failures surface as
 * utl_Base64CodecError.
 */
#include "utl/utl_Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "utl/utl_Base64CodecError.h"
#include "vessik/mem_Alloc.h"

namespace {

// Value 63 is '!', where standard Base64 has '/'. The decoder's table is derived from this array,
// so both directions change together, and '/' counts as a byte outside the alphabet.
constexpr char s_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+!";

// Input bytes per line of encoded text (76 characters).
constexpr size_t s_LineBytes = 57;

// The class of every byte: its value in the alphabet, or one of these.
enum : uint8_t { e_Padding = 64, e_End = 65, e_Outside = 66 };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (auto& c : classes) c = e_Outside;
  for (uint8_t v = 0; v < 64; ++v) classes[static_cast<unsigned char>(s_Alphabet[v])] = v;
  classes[static_cast<unsigned char>('=')] = e_Padding;
  classes[0] = e_End;
  return classes;
}

constexpr std::array<uint8_t, 256> s_Classes = MakeClasses();

// Hands a filled buffer of n bytes (room for n + 1) to a string; a failure
// to make the string is the codec's failure.
cow_String Adopt(char* buffer, size_t n, char const* failure) {
  buffer[n] = '\0';
  try {
    return cow_String(buffer, static_cast<int32_t>(n), cow_String::Adopt);
  } catch (std::bad_alloc const&) {
    throw utl_Base64CodecError(failure);
  }
}

char* Allocate(size_t n, char const* failure) {
  // A string holds at most INT32_MAX bytes.
  if (n >= static_cast<size_t>(INT32_MAX)) throw utl_Base64CodecError(failure);
  char* buffer = static_cast<char*>(mem_Malloc(n + 1));
  if (!buffer) throw utl_Base64CodecError(failure);
  return buffer;
}

// Frees the buffer unless it was handed on.
struct BufferGuard {
  char* m_Buffer;
  ~BufferGuard() { mem_Free(m_Buffer); }
};

void TrimNewlines(cow_String& text) {
  int32_t const length = text.Length();
  char const* const s = text.c_str();
  int32_t begin = 0, end = length;
  while (begin < end && s[begin] == '\n') ++begin;
  while (end > begin && s[end - 1] == '\n') --end;
  if (begin == 0 && end == length) return;
  text = cow_String(s + begin, end - begin);
}

}  // namespace

cow_String utl_base64Encode(cow_String const& data, bool lineBreaks) {
  size_t const n = static_cast<size_t>(data.Length());
  if (n == 0) return cow_String();
  char const* const failure = "memory allocation failure";
  // 58 bytes with line breaks need 80 characters and two newlines, 82 in all: 76 and a newline for
  // the full line, then 4 and a newline for the last byte.
  size_t const size = (n + 2) / 3 * 4 + (lineBreaks ? (n + s_LineBytes - 1) / s_LineBytes : 0);
  char* const out = Allocate(size, failure);
  BufferGuard guard{out};

  auto const* in = reinterpret_cast<unsigned char const*>(data.c_str());
  size_t o = 0, i = 0;
  // Line by line: 19 groups of three bytes, then the newline.
  size_t const full = n - n % 3;
  while (i < full) {
    size_t const lineEnd = lineBreaks ? std::min(full, i + s_LineBytes) : full;
    for (; i < lineEnd; i += 3) {
      uint32_t const bits = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
      out[o] = s_Alphabet[bits >> 18];
      out[o + 1] = s_Alphabet[(bits >> 12) & 63];
      out[o + 2] = s_Alphabet[(bits >> 6) & 63];
      out[o + 3] = s_Alphabet[bits & 63];
      o += 4;
    }
    if (lineBreaks && i % s_LineBytes == 0) out[o++] = '\n';
  }
  size_t const rest = n - i;
  // The single byte 77 gives the values 19 and 16, so "TQ=="; the bytes 77 and 97 give 19, 22 and
  // 4, so "TWE=".
  if (rest == 1) {
    unsigned const b0 = in[i];
    out[o++] = s_Alphabet[b0 >> 2];
    out[o++] = s_Alphabet[(b0 & 3) << 4];
    out[o++] = '=';
    out[o++] = '=';
  } else if (rest == 2) {
    unsigned const b0 = in[i], b1 = in[i + 1];
    out[o++] = s_Alphabet[b0 >> 2];
    out[o++] = s_Alphabet[((b0 << 4) | (b1 >> 4)) & 63];
    out[o++] = s_Alphabet[(b1 & 15) << 2];
    out[o++] = '=';
  }
  // The text ends with a newline, unless the last full line already did.
  if (lineBreaks && (rest != 0 || n % s_LineBytes != 0)) out[o++] = '\n';

  guard.m_Buffer = nullptr;
  return Adopt(out, o, failure);
}

cow_String utl_base64Decode(cow_String& text, bool strict) {
  char const* const failure = "malloc failure";
  // Four characters yield at most three bytes, and the extra group covers a partial one. Trimming
  // comes later but can only shorten the text, so the bound holds.
  char* const out = Allocate((static_cast<size_t>(text.Length()) / 4 + 1) * 3, failure);
  BufferGuard guard{out};
  TrimNewlines(text);

  auto const* in = reinterpret_cast<unsigned char const*>(text.c_str());
  size_t o = 0;
  unsigned position = 0;  // within the current group of four
  uint32_t bits = 0;
  for (;; ++in) {
    // Whole groups of four alphabet bytes first: every other class is 64 or
    // more.
    if (position == 0) {
      // Each byte is looked up only after the one before it proved to be in the alphabet, so the
      // terminating zero stops the loop before anything past it is read. A group broken by another
      // class is left whole to the bytewise code below.
      for (;;) {
        uint32_t const c0 = s_Classes[in[0]];
        if (c0 >= 64) break;
        uint32_t const c1 = s_Classes[in[1]];
        if (c1 >= 64) break;
        uint32_t const c2 = s_Classes[in[2]];
        if (c2 >= 64) break;
        uint32_t const c3 = s_Classes[in[3]];
        if (c3 >= 64) break;
        uint32_t const group = c0 << 18 | c1 << 12 | c2 << 6 | c3;
        out[o] = static_cast<char>(group >> 16);
        out[o + 1] = static_cast<char>(group >> 8);
        out[o + 2] = static_cast<char>(group);
        o += 3;
        in += 4;
      }
    }
    uint8_t const c = s_Classes[*in];
    if (c < 64) {
      bits = (bits << 6) | c;
      if (++position == 4) {
        out[o++] = static_cast<char>(bits >> 16);
        out[o++] = static_cast<char>(bits >> 8);
        out[o++] = static_cast<char>(bits);
        position = 0;
        bits = 0;
      }
    } else if (c == e_Outside) {
      // Otherwise the byte is skipped without moving the position, so a newline may even split a
      // group; strict mode refuses inner newlines too.
      if (strict) throw utl_Base64CodecError("strict checking failure");
    } else if (c == e_Padding) {
      if (position < 2) throw utl_Base64CodecError("padding error");
      // Two values hold 12 bits, 8 of them data: 19 and 16 make 1232, and 1232 >> 4 is 77. The
      // second '=' must follow at once. Three values hold 18 bits and give two bytes. Nothing
      // after the padding is decoded.
      if (position == 2) {
        if (s_Classes[in[1]] != e_Padding) throw utl_Base64CodecError("padding error");
        out[o++] = static_cast<char>(bits >> 4);
      } else {
        out[o++] = static_cast<char>(bits >> 10);
        out[o++] = static_cast<char>(bits >> 2);
      }
      break;
    } else {
      // A text that stops inside a group without padding is refused.
      if (position != 0) throw utl_Base64CodecError("padding error");
      break;
    }
  }

  guard.m_Buffer = nullptr;
  return Adopt(out, o, failure);
}
