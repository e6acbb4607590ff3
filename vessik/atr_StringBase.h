#ifndef VESSIK_ATR_STRINGBASE_H
#define VESSIK_ATR_STRINGBASE_H

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vessik/vessik_api.h"

// Shared representation of a string. The count is a plain integer (no lock):
// a string value is not shared between threads without the caller's lock.
struct atr_StringRep {
  int32_t m_RefCount;  // first word: number of string values sharing it
  int32_t m_Capacity;  // bytes that fit without growing (0: not writable)
  int32_t m_Length;    // third word: byte length, embedded NULs included
  int32_t m_Kind;      // atr_StringBase::RepKindEnm
};

// Base string representation: the characters and a pointer to the shared
// representation. No representation is the empty string: its text reads ""
// and its length 0. The text is always NUL-terminated after its length.
//
// Positions and counts are byte offsets; All (0x7FFFFFFF) means "to the end".
// Positions and counts outside the text are clamped to it (the start of the
// backward search rfind excepted: see there); negative counts are taken as 0. Every member that writes first gives this value a representation
// of its own with count 1, so other copies keep their text.
//
// This class owns no share: the derived value classes take and release it
// (copy, assignment, destructor), calling Delete when the count reaches 0.
class VESSIK_API atr_StringBase {
 public:
  enum PreSizeEnm { PreSize };
  enum BorrowEnm { Borrow };
  enum AdoptEnm { Adopt };
  enum RepKindEnm { RepOwned = 0, RepAdopted = 1, RepBorrowed = 2 };
  static constexpr int32_t All = 0x7FFFFFFF;

  atr_StringBase() noexcept : m_Text(nullptr), m_Rep(nullptr) {}
  // Copies a NUL-terminated text; null is taken as "".
  explicit atr_StringBase(char const* s);
  // Copies the first n bytes of s (NULs among them are kept).
  atr_StringBase(char const* s, int32_t n);
  // Refers to the caller's text without copying it; the caller keeps it alive
  // and unchanged while any copy may read it. n = 0 means up to its NUL. A
  // borrowed text must be NUL-terminated at its length, so with n > 0 the
  // bytes are copied instead.
  atr_StringBase(char const* s, int32_t n, BorrowEnm);
  // Takes ownership of a buffer from mem_Malloc holding n bytes; it is freed
  // with mem_Free. It may be resized to hold the terminating NUL.
  atr_StringBase(char* buffer, int32_t n, AdoptEnm);
  // Number texts: decimal integers ("-12", "0"); float and double in the
  // shortest form that reads back to the same value ("0.1", "1e+20", "inf",
  // "nan"). Zero of either sign gives "0".
  explicit atr_StringBase(int value);
  explicit atr_StringBase(unsigned int value);
  explicit atr_StringBase(float value);
  explicit atr_StringBase(double value);
  // Empty text with room for capacity bytes.
  atr_StringBase(int32_t capacity, PreSizeEnm);

  // Text and length without touching the count.
  char const* GetText() const noexcept { return m_Rep ? m_Text : ""; }
  int32_t GetLength() const noexcept { return m_Rep ? m_Rep->m_Length : 0; }
  // Shares of the representation; 0 without one.
  int32_t GetRefCount() const noexcept { return m_Rep ? m_Rep->m_RefCount : 0; }
  atr_StringRep* GetRep() const noexcept { return m_Rep; }

  // strcmp's answer (negative, 0 or positive) on the two texts as
  // NUL-terminated unsigned bytes: an embedded NUL ends a text, and the
  // lengths only bound the reading. One shared text needs no reading.
  [[gnu::always_inline]] static int CompareTexts(atr_StringBase const& a, atr_StringBase const& b) noexcept {
    if (a.m_Rep == b.m_Rep) return 0;
    int32_t const la = a.GetLength(), lb = b.GetLength();
    return CompareTerminated(a.GetText(), b.GetText(), static_cast<size_t>(la < lb ? la : lb) + 1);
  }

  // Reference-count glue; both require a representation.
  void IncrementRefCount() noexcept { ++m_Rep->m_RefCount; }
  bool DecrementRefCount() noexcept { return --m_Rep->m_RefCount == 0; }

  // Frees the representation (and an adopted buffer) whatever its count;
  // both words become null.
  void Delete() noexcept;

  // Appends count bytes of s (n bytes long) starting at byte from.
  void append(char const* s, int32_t n, int32_t from, int32_t count);
  // Inserts count bytes of s (n bytes long), starting at its byte from, in
  // front of byte pos.
  void insert(int32_t pos, char const* s, int32_t n, int32_t from, int32_t count);
  void Erase(int32_t pos, int32_t count);
  // Position of the first occurrence of the NUL-terminated s (null reads "")
  // at or after start; the length when there is none. start is clamped to
  // the text: a negative start searches from 0, and past the end there is
  // nothing to find (an empty s included: the answer is the length).
  int32_t Find(char const* s, int32_t start) const;
  // Position of the last occurrence of the first n bytes of s (null or a
  // negative n reads "") that begins at or before start; the length when
  // there is none. A start past the last place s fits searches from there
  // (All searches the whole text). A negative start is not clamped: no
  // position is at or before it, so the answer is none (the length).
  int32_t rfind(char const* s, int32_t n, int32_t start) const;
  // Byte count of the slice (pos, count), clamped to the text.
  int32_t Substr(int32_t pos, int32_t count) const;
  // Replaces count bytes at pos by the first n bytes of s.
  void Replace(int32_t pos, int32_t count, char const* s, int32_t n);
  // Replaces up to n non-overlapping occurrences of a, left to right, by b;
  // returns how many it replaced. An empty a replaces nothing.
  int32_t Substitute(char const* a, char const* b, int32_t n);
  // Removes the leading (trailing) run of repetitions of chars: with one
  // character, every such character at that end; with a longer text, the
  // text itself as often as it repeats there ("ab" trims "ababx" to "x").
  // An empty or null chars removes nothing.
  void LeftTrim(char const* chars = " ");
  void RightTrim(char const* chars = " ");
  void Trim(char const* chars = " ");
  // ASCII letters only; other bytes are left as they are.
  void ToLower();
  void ToUpper();
  // Writable byte: unshares first; throws std::out_of_range outside the text.
  char& operator[](int32_t i);
  // Byte i, or '\0' outside the text.
  char operator[](int32_t i) const noexcept;
  // Replaces the text by a copy of the NUL-terminated s (null reads "").
  atr_StringBase& operator=(char const* s);

 protected:
  // Shares o's representation (count + 1).
  atr_StringBase(atr_StringBase const& o) noexcept : m_Text(o.m_Text), m_Rep(o.m_Rep) {
    if (m_Rep) IncrementRefCount();
  }
  // Owns nothing by itself: see the class comment.
  ~atr_StringBase() = default;
  atr_StringBase& operator=(atr_StringBase const&) = delete;

  // Drops this value's share, deleting the representation with the last one.
  void Release() noexcept {
    if (m_Rep && DecrementRefCount()) Delete();
    m_Text = nullptr;
    m_Rep = nullptr;
  }
  // Takes o's share first, then drops its own: safe when o is this.
  void ShareFrom(atr_StringBase const& o) noexcept {
    if (o.m_Rep) ++o.m_Rep->m_RefCount;
    char* text = o.m_Text;
    atr_StringRep* rep = o.m_Rep;
    Release();
    m_Text = text;
    m_Rep = rep;
  }

 private:
  // Internal helpers, not exported with the class.
#define ATR_STRINGBASE_HIDDEN __attribute__((visibility("hidden")))
  // Replaces del bytes at pos by n bytes of s; the one writing primitive.
  ATR_STRINGBASE_HIDDEN void Splice(int32_t pos, int32_t del, char const* s, int32_t n);
  // Gives this value a writable representation of its own.
  ATR_STRINGBASE_HIDDEN void MakeUnique();
  ATR_STRINGBASE_HIDDEN void AssignCopy(char const* s, int32_t n);
#undef ATR_STRINGBASE_HIDDEN
  // strcmp on a and b, both readable for n bytes, where byte n - 1 of one of
  // them is its NUL (the shorter text's terminator), so the answer lies
  // within n bytes. The scan reads blocks of bytes and stops at the first
  // byte that differs or is NUL in a. The bytes before a stop are equal and
  // not NUL, so the last block may overlap the one before it; past a common
  // run of 64 bytes the rest goes to strcmp, which reads wider still.
  [[gnu::always_inline]] static int CompareTerminated(char const* a, char const* b, size_t n) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
#if defined(__SSE2__)
      if (n >= 32) {
        constexpr size_t inlineRun = 64;
        for (size_t i = 0;; i += 32) {
          if (i + 32 > n) i = n - 32;
          uint32_t const stop = BlockStops(a + i, b + i) | BlockStops(a + i + 16, b + i + 16) << 16;
          if (stop) return ByteDifference(a, b, i + static_cast<size_t>(std::countr_zero(stop)));
          if (i + 32 == inlineRun) return std::strcmp(a + inlineRun, b + inlineRun);
        }
      }
      if (n >= 16) return FirstStop<16>(a, b, n, BlockStops(a, b), BlockStops(a + n - 16, b + n - 16));
#else
      if (n >= 16) return std::strcmp(a, b);
#endif
      if (n >= 8) return FirstStop<8>(a, b, n, WordStops<uint64_t>(a, b), WordStops<uint64_t>(a + n - 8, b + n - 8));
      if (n >= 4) return FirstStop<4>(a, b, n, WordStops<uint32_t>(a, b), WordStops<uint32_t>(a + n - 4, b + n - 4));
      for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i] || a[i] == 0) return ByteDifference(a, b, i);
      return 0;
    } else {
      return std::strcmp(a, b);
    }
  }
  // The answer from the stop marks (one bit a byte) of the first and the last
  // block of a text of fewer than two blocks; the last block holds a stop.
  template <size_t Block>
  static int FirstStop(char const* a, char const* b, size_t n, uint32_t first, uint32_t last) noexcept {
    size_t const k = first ? static_cast<size_t>(std::countr_zero(first)) : n - Block + std::countr_zero(last);
    return ByteDifference(a, b, k);
  }
#if defined(__SSE2__)
  // One bit for each of 16 bytes that differs or is NUL in a.
  static uint32_t BlockStops(char const* a, char const* b) noexcept {
    __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const*>(a));
    __m128i const y = _mm_loadu_si128(reinterpret_cast<__m128i const*>(b));
    // min(x, x == y) is 0 where the bytes differ or x is NUL.
    __m128i const stop = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_cmpeq_epi8(x, y)), _mm_setzero_si128());
    return static_cast<uint32_t>(_mm_movemask_epi8(stop));
  }
#endif
  // The same for the bytes of a word, one bit a byte, as long as the word's
  // first stop is concerned: the zero-byte test marks a true NUL lowest (a
  // borrow starts only at a NUL, so its false marks lie above one).
  template <class Word>
  static uint32_t WordStops(char const* a, char const* b) noexcept {
    constexpr Word ones = static_cast<Word>(0x0101010101010101ull), highs = static_cast<Word>(0x8080808080808080ull);
    Word x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    Word const stop = (x ^ y) | ((x - ones) & ~x & highs);
    // Byte k's mark becomes bit k: its lowest set bit is at k * 8 or above.
    return stop ? uint32_t{1} << (std::countr_zero(stop) >> 3) : 0;
  }
  static int ByteDifference(char const* a, char const* b, size_t k) noexcept {
    return static_cast<unsigned char>(a[k]) - static_cast<unsigned char>(b[k]);
  }
  struct ScopedText;

  char* m_Text;
  atr_StringRep* m_Rep;
};

#endif
