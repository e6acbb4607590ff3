/*
 * Keeps text behind a reference-counted representation of three kinds: owned text shares a block
 * with its header, adopted text is a separate heap block, and borrowed text belongs to someone
 * else. Insertions, removals and replacements meet in Splice, which edits in place when this
 * string is the sole holder and otherwise builds a new owned representation; case changes and
 * writable indexing call MakeUnique first. Searches report a miss as the text's length. An empty
 * string may have no representation at all.
 */
#include "vessik/atr_StringBase.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "vessik/mem_Alloc.h"

namespace {

constexpr int32_t s_All = atr_StringBase::All;

int32_t ClampPos(int32_t pos, int32_t len) {
  if (pos < 0) return 0;
  return pos > len ? len : pos;
}

// Count of bytes from pos (already clamped) that fit in len.
int32_t ClampCount(int32_t pos, int32_t count, int32_t len) {
  if (count < 0) return 0;
  int32_t left = len - pos;
  return count > left ? left : count;
}

int32_t CheckedLength(int64_t len) {
  if (len > s_All) throw std::length_error("atr_StringBase: text longer than 0x7FFFFFFF bytes");
  return static_cast<int32_t>(len);
}

// Room for newLen bytes: half as much again as base when that is more.
int32_t GrownCapacity(int32_t base, int32_t newLen) {
  // Base 100 with 120 bytes needed gives 150; with 400 needed it gives 400. The product is taken
  // in 64 bits so that a large base cannot overflow.
  int64_t grown = static_cast<int64_t>(base) * 3 / 2;
  if (grown <= newLen) return newLen;
  return grown > s_All ? s_All : static_cast<int32_t>(grown);
}

// The text starts right behind the header, so reallocating the block moves both and the text
// pointer must be taken again.
char* OwnedText(atr_StringRep* rep) { return reinterpret_cast<char*>(rep + 1); }

// A representation with its text after it; count 1, length 0.
atr_StringRep* NewOwnedRep(int32_t capacity) {
  void* block = mem_OperatorNewThrow(sizeof(atr_StringRep) + static_cast<size_t>(capacity) + 1);
  atr_StringRep* rep = static_cast<atr_StringRep*>(block);
  rep->m_RefCount = 1;
  rep->m_Capacity = capacity;
  rep->m_Length = 0;
  rep->m_Kind = atr_StringBase::RepOwned;
  OwnedText(rep)[0] = '\0';
  return rep;
}

atr_StringRep* NewRefRep(int32_t length, int32_t capacity, int32_t kind) {
  void* block = mem_OperatorNewThrow(sizeof(atr_StringRep));
  atr_StringRep* rep = static_cast<atr_StringRep*>(block);
  rep->m_RefCount = 1;
  rep->m_Capacity = capacity;
  rep->m_Length = length;
  rep->m_Kind = kind;
  return rep;
}

int32_t SafeStrlen(char const* s) { return s ? CheckedLength(static_cast<int64_t>(std::strlen(s))) : 0; }

// First occurrence of needle (m bytes) in hay (len bytes) at or after start.
int32_t SearchForward(char const* hay, int32_t len, char const* needle, int32_t m, int32_t start) {
  if (start < 0) start = 0;
  if (start > len || m > len - start) return len;
  if (m == 0) return start;
  char const* p = hay + start;
  // Last place where the needle still fits: length 10 and needle 3 give offset 7, so memcmp stays
  // inside the text.
  char const* last = hay + (len - m);
  while (p <= last) {
    p = static_cast<char const*>(std::memchr(p, needle[0], static_cast<size_t>(last - p) + 1));
    if (!p) return len;
    if (std::memcmp(p, needle, static_cast<size_t>(m)) == 0) return static_cast<int32_t>(p - hay);
    ++p;
  }
  return len;
}

bool StartsWith(char const* p, int32_t avail, char const* s, int32_t m) {
  return m <= avail && std::memcmp(p, s, static_cast<size_t>(m)) == 0;
}

}  // namespace

// A text owned for the length of one call.
struct atr_StringBase::ScopedText : atr_StringBase {
  explicit ScopedText(char const* s) : atr_StringBase(s) {}
  ~ScopedText() { Release(); }
};

atr_StringBase::atr_StringBase(char const* s) : atr_StringBase() { AssignCopy(s, SafeStrlen(s)); }

atr_StringBase::atr_StringBase(char const* s, int32_t n) : atr_StringBase() {
  AssignCopy(s, s && n > 0 ? n : 0);
}

// A positive n copies; otherwise the whole NUL-terminated text is borrowed, so s must outlive
// every string that shares it.
atr_StringBase::atr_StringBase(char const* s, int32_t n, BorrowEnm) : atr_StringBase() {
  if (!s) return;
  if (n > 0) {
    AssignCopy(s, n);
    return;
  }
  int32_t len = SafeStrlen(s);
  if (len == 0) return;
  m_Rep = NewRefRep(len, 0, RepBorrowed);
  m_Text = const_cast<char*>(s);
}

atr_StringBase::atr_StringBase(char* buffer, int32_t n, AdoptEnm) : atr_StringBase() {
  if (!buffer) return;
  if (n < 0) n = 0;
  // Makes room for the NUL. The buffer must come from the mem_ allocator, and it is freed here if
  // either allocation fails, so the caller gives it up in both outcomes.
  char* text = static_cast<char*>(mem_Realloc(buffer, static_cast<size_t>(n) + 1));
  if (!text) {
    mem_Free(buffer);
    throw std::bad_alloc();
  }
  text[n] = '\0';
  try {
    m_Rep = NewRefRep(n, n, RepAdopted);
  } catch (...) {
    mem_Free(text);
    throw;
  }
  m_Text = text;
}

namespace {

// Decimal text of an integer; shortest round-trip text of a floating value.
int32_t NumberText(long long value, char (&buf)[64]) {
  return std::snprintf(buf, sizeof buf, "%lld", value);
}

template <class Floating>
int32_t NumberText(Floating value, char (&buf)[64]) {
  // Without this case, to_chars would write "-0" for negative zero.
  if (value == 0) {  // either zero
    buf[0] = '0';
    return 1;
  }
  return static_cast<int32_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
}

}  // namespace

atr_StringBase::atr_StringBase(int value) : atr_StringBase() {
  char buf[64];
  AssignCopy(buf, NumberText(static_cast<long long>(value), buf));
}

// Widening to long long keeps values above INT_MAX positive, such as 4000000000.
atr_StringBase::atr_StringBase(unsigned int value) : atr_StringBase() {
  char buf[64];
  AssignCopy(buf, NumberText(static_cast<long long>(value), buf));
}

// The value stays a float so that its shortest text is a float's: 0.1f gives "0.1", not the longer
// digits of the same value as a double.
atr_StringBase::atr_StringBase(float value) : atr_StringBase() {
  char buf[64];
  AssignCopy(buf, NumberText(value, buf));
}

atr_StringBase::atr_StringBase(double value) : atr_StringBase() {
  char buf[64];
  AssignCopy(buf, NumberText(value, buf));
}

atr_StringBase::atr_StringBase(int32_t capacity, PreSizeEnm) : atr_StringBase() {
  m_Rep = NewOwnedRep(capacity > 0 ? capacity : 0);
  m_Text = OwnedText(m_Rep);
}

void atr_StringBase::Delete() noexcept {
  // Adopted text is a block of its own; owned text goes with the header, and borrowed text is left
  // to its owner.
  if (m_Rep && m_Rep->m_Kind == RepAdopted) mem_Free(m_Text);
  mem_Free(m_Rep);
  m_Rep = nullptr;
  m_Text = nullptr;
}

// Expects a string without a representation, since an old one would be overwritten without a
// release. An empty source allocates nothing.
void atr_StringBase::AssignCopy(char const* s, int32_t n) {
  if (n <= 0) return;
  atr_StringRep* rep = NewOwnedRep(n);
  std::memcpy(OwnedText(rep), s, static_cast<size_t>(n));
  OwnedText(rep)[n] = '\0';
  rep->m_Length = n;
  m_Rep = rep;
  m_Text = OwnedText(rep);
}

// Replaces del bytes at pos with n bytes of s; pos and del must already lie within the text.
void atr_StringBase::Splice(int32_t pos, int32_t del, char const* s, int32_t n) {
  int32_t len = GetLength();
  int32_t newLen = CheckedLength(static_cast<int64_t>(len) - del + n);
  bool unique = m_Rep && m_Rep->m_RefCount == 1 && m_Rep->m_Kind != RepBorrowed;
  // A source inside this text would move under an in-place edit.
  bool aliased = m_Rep && n > 0 && s >= m_Text && s <= m_Text + m_Rep->m_Capacity;

  if (unique && !aliased) {
    // Adopted text is not grown here, as its header and text are separate blocks; it falls through
    // to the copy below.
    if (newLen > m_Rep->m_Capacity && m_Rep->m_Kind == RepOwned) {
      int32_t cap = GrownCapacity(m_Rep->m_Capacity, newLen);
      void* block = mem_Realloc(m_Rep, sizeof(atr_StringRep) + static_cast<size_t>(cap) + 1);
      if (!block) throw std::bad_alloc();
      m_Rep = static_cast<atr_StringRep*>(block);
      m_Rep->m_Capacity = cap;
      m_Text = OwnedText(m_Rep);
    }
    if (newLen <= m_Rep->m_Capacity) {
      // The tail moves before the new bytes land: in "abcdef" with pos 2, del 1 and "XY", "def"
      // goes from 3 to 4, giving "abXYdef".
      std::memmove(m_Text + pos + n, m_Text + pos + del, static_cast<size_t>(len - pos - del));
      if (n > 0) std::memcpy(m_Text + pos, s, static_cast<size_t>(n));
      m_Text[newLen] = '\0';
      m_Rep->m_Length = newLen;
      return;
    }
  }

  // Build the result in a representation of its own, then drop the old share.
  int32_t cap = newLen > len ? GrownCapacity(len, newLen) : newLen;
  atr_StringRep* rep = NewOwnedRep(cap);
  char* text = OwnedText(rep);
  if (pos > 0) std::memcpy(text, m_Text, static_cast<size_t>(pos));
  if (n > 0) std::memcpy(text + pos, s, static_cast<size_t>(n));
  if (len - pos - del > 0) std::memcpy(text + pos + n, m_Text + pos + del, static_cast<size_t>(len - pos - del));
  text[newLen] = '\0';
  rep->m_Length = newLen;
  // Released last: s may point into the old text, and if the allocation above throws, the string
  // is unchanged.
  Release();
  m_Rep = rep;
  m_Text = text;
}

// Must run before a write through m_Text: shared or borrowed text is replaced by a private copy,
// so other holders do not see the change.
void atr_StringBase::MakeUnique() {
  if (!m_Rep || (m_Rep->m_RefCount == 1 && m_Rep->m_Kind != RepBorrowed)) return;
  int32_t len = GetLength();
  atr_StringRep* rep = NewOwnedRep(len);
  std::memcpy(OwnedText(rep), m_Text, static_cast<size_t>(len) + 1);
  rep->m_Length = len;
  Release();
  m_Rep = rep;
  m_Text = OwnedText(rep);
}

void atr_StringBase::append(char const* s, int32_t n, int32_t from, int32_t count) {
  insert(GetLength(), s, n, from, count);
}

// from and count pick a part of s: "hello" with from 3 and count 10 inserts "lo". A negative count
// inserts nothing.
void atr_StringBase::insert(int32_t pos, char const* s, int32_t n, int32_t from, int32_t count) {
  if (!s || n <= 0) return;
  from = ClampPos(from, n);
  count = ClampCount(from, count, n);
  if (count == 0) return;
  Splice(ClampPos(pos, GetLength()), 0, s + from, count);
}

void atr_StringBase::Erase(int32_t pos, int32_t count) { Replace(pos, count, nullptr, 0); }

int32_t atr_StringBase::Find(char const* s, int32_t start) const {
  return SearchForward(GetText(), GetLength(), s ? s : "", SafeStrlen(s), start);
}

// Finds the last match that starts at or before start; a miss or a negative start gives the
// length.
int32_t atr_StringBase::rfind(char const* s, int32_t n, int32_t start) const {
  int32_t len = GetLength();
  if (!s || n < 0) {
    s = "";  // null reads "": memcmp takes no null pointer, even for 0 bytes
    n = 0;
  }
  if (start < 0 || n > len) return len;
  int32_t i = start > len - n ? len - n : start;
  char const* text = GetText();
  for (; i >= 0; --i)
    if (std::memcmp(text + i, s, static_cast<size_t>(n)) == 0) return i;
  return len;
}

// Returns how many bytes a cut at pos would hold, not the cut itself: length 10, pos 8 and count 5
// give 2.
int32_t atr_StringBase::Substr(int32_t pos, int32_t count) const {
  int32_t len = GetLength();
  return ClampCount(ClampPos(pos, len), count, len);
}

void atr_StringBase::Replace(int32_t pos, int32_t count, char const* s, int32_t n) {
  int32_t len = GetLength();
  pos = ClampPos(pos, len);
  count = ClampCount(pos, count, len);
  if (!s || n < 0) n = 0;
  if (count == 0 && n == 0) return;
  Splice(pos, count, s, n);
}

int32_t atr_StringBase::Substitute(char const* a, char const* b, int32_t n) {
  if (SafeStrlen(a) == 0 || n <= 0 || !m_Rep) return 0;
  // Own copies: a or b may lie inside this text, which the edits move.
  ScopedText find(a);
  ScopedText by(b);
  int32_t m = find.GetLength();
  int32_t k = by.GetLength();
  int32_t done = 0;
  int32_t at = 0;
  while (done < n) {
    // m_Text is read again on each pass, since Splice may have moved it.
    at = SearchForward(m_Text, GetLength(), find.GetText(), m, at);
    if (at == GetLength()) break;
    Splice(at, m, by.GetText(), k);
    at += k;  // a replacement that holds the pattern is not searched again
    ++done;
  }
  return done;
}

// chars is one whole pattern, not a set of characters: "--" turns "---x" into "-x".
void atr_StringBase::LeftTrim(char const* chars) {
  int32_t m = SafeStrlen(chars);
  int32_t len = GetLength();
  if (m == 0 || len == 0) return;
  int32_t cut = 0;
  while (StartsWith(m_Text + cut, len - cut, chars, m)) cut += m;
  if (cut > 0) Erase(0, cut);
}

void atr_StringBase::RightTrim(char const* chars) {
  int32_t m = SafeStrlen(chars);
  int32_t len = GetLength();
  if (m == 0 || len == 0) return;
  int32_t end = len;
  while (end >= m && std::memcmp(m_Text + end - m, chars, static_cast<size_t>(m)) == 0) end -= m;
  if (end < len) Erase(end, All);
}

void atr_StringBase::Trim(char const* chars) {
  if (m_Rep && chars >= m_Text && chars <= m_Text + m_Rep->m_Length) {
    // chars lies inside this text, which the first trim edits.
    ScopedText own(chars);
    Trim(own.GetText());
    return;
  }
  // The right end goes first, so the left trim has fewer bytes to shift.
  RightTrim(chars);
  LeftTrim(chars);
}

// Changes ASCII letters alone, whatever the locale.
void atr_StringBase::ToLower() {
  MakeUnique();
  for (int32_t i = 0, len = GetLength(); i < len; ++i)
    if (m_Text[i] >= 'A' && m_Text[i] <= 'Z') m_Text[i] = static_cast<char>(m_Text[i] - 'A' + 'a');
}

void atr_StringBase::ToUpper() {
  MakeUnique();
  for (int32_t i = 0, len = GetLength(); i < len; ++i)
    if (m_Text[i] >= 'a' && m_Text[i] <= 'z') m_Text[i] = static_cast<char>(m_Text[i] - 'a' + 'A');
}

// The reference holds until the next edit, which may move the text. The index of the closing NUL
// is out of range here, while the const form returns NUL for it.
char& atr_StringBase::operator[](int32_t i) {
  if (i < 0 || i >= GetLength()) throw std::out_of_range("atr_StringBase: index outside the text");
  MakeUnique();
  return m_Text[i];
}

char atr_StringBase::operator[](int32_t i) const noexcept {
  return i >= 0 && i < GetLength() ? m_Text[i] : '\0';
}

// If copying s throws, this text stays as it was.
atr_StringBase& atr_StringBase::operator=(char const* s) {
  // Copy first: s may lie inside this text. The copy's end drops the old share.
  ScopedText copy(s);
  std::swap(m_Text, copy.m_Text);
  std::swap(m_Rep, copy.m_Rep);
  return *this;
}
