#ifndef COW_COW_STRING_H
#define COW_COW_STRING_H

#include <cstdint>
#include <cstring>

#include "typ/plintor_api.h"
#include "vessik/atr_String.h"
#include "vessik/atr_StringBase.h"

class aio_ostream;

// The library's string value: two words over the core library's shared
// representation. Copies share it (count + 1); every write first gives the
// writer a representation of its own. No representation is the empty text.
//
// Text and length: c_str() (never null) and Length(); GetRefCount() (from the
// base) tells how many values share the text, 0 without a representation.
//
// Comparisons work on the texts as NUL-terminated unsigned bytes: neither the
// length nor anything after an embedded NUL takes part.
//
// Copying, destruction, text access and the comparisons are defined here so
// that callers inline them (the comparisons always: a map or tree walk
// compares once a node); cow/impl/cow_String.cpp still exports each.
class PLINTOR_API cow_String : public atr_StringBase {
 public:
  cow_String() noexcept;
  cow_String(char const* s);  // null reads ""
  cow_String(char const* s, int32_t n);
  cow_String(char const* s, int32_t n, BorrowEnm);
  cow_String(char* buffer, int32_t n, AdoptEnm);
  explicit cow_String(int v);
  explicit cow_String(unsigned int v);
  explicit cow_String(float v);
  explicit cow_String(double v);
  cow_String(int32_t capacity, PreSizeEnm);
  // Constructors and destructors have no address to keep them with (see
  // cow/impl/cow_String.cpp): "used" emits them wherever they are defined.
  [[gnu::used]] cow_String(cow_String const& o) noexcept : atr_StringBase(o) {}
  cow_String(atr_String const& o) noexcept;
  [[gnu::used]] ~cow_String() { Release(); }

  cow_String& operator=(cow_String const& o) noexcept {
    ShareFrom(o);
    return *this;
  }
  cow_String& operator=(char const* s);

  char const* c_str() const noexcept { return GetText(); }
  int32_t Length() const noexcept { return GetLength(); }
  bool IsEmpty() const noexcept { return GetLength() == 0; }
  bool IsNull() const noexcept { return GetRep() == nullptr; }

  using atr_StringBase::append;
  using atr_StringBase::insert;
  using atr_StringBase::rfind;
  cow_String& operator+=(char const* s);
  cow_String& operator+=(cow_String const& s);
  cow_String& append(char const* s);
  cow_String& append(cow_String const& s);
  cow_String& append(char const* s, int32_t n);
  // Inserts up to count bytes of the NUL-terminated s before byte pos.
  cow_String& insert(int32_t pos, char const* s, int32_t count = All);

  // At most n bytes from pos, clamped to the text.
  cow_String Substring(int32_t pos, int32_t n) const;
  // Position of the first occurrence of s (its text up to the first NUL)
  // at or after start; Length() if none. A negative start searches from 0;
  // past the end there is none.
  int32_t find(char const* s, int32_t start = 0) const;
  int32_t find(cow_String const& s, int32_t start = 0) const;
  // Position of the last occurrence of the NUL-terminated s beginning at or
  // before start; Length() if none. A start past the end searches the whole
  // text; a negative start finds none (no position is at or before it).
  int32_t rfind(char const* s, int32_t start = All) const;
  void replace(int32_t pos, int32_t count, char const* s);
  // Replaces up to n occurrences of a by b; returns how many.
  int32_t substitute(char const* a, char const* b, int32_t n = All);
  void erase(int32_t pos, int32_t count = All);
  void Clear();

  // -1, 0 or 1 for this text against the other's.
  int compare(char const* s) const noexcept { return Sign(std::strcmp(GetText(), s ? s : "")); }
  [[gnu::always_inline]] int compare(cow_String const& s) const noexcept { return Sign(CompareTexts(*this, s)); }

 private:
  static int Sign(int c) noexcept { return (c > 0) - (c < 0); }
};

[[gnu::always_inline]] PLINTOR_API inline bool operator==(cow_String const& a, cow_String const& b) noexcept {
  return cow_String::CompareTexts(a, b) == 0;
}
[[gnu::always_inline]] PLINTOR_API inline bool operator==(cow_String const& a, char const* b) noexcept {
  return a.compare(b) == 0;
}
[[gnu::always_inline]] PLINTOR_API inline bool operator!=(cow_String const& a, cow_String const& b) noexcept {
  return cow_String::CompareTexts(a, b) != 0;
}
[[gnu::always_inline]] PLINTOR_API inline bool operator!=(cow_String const& a, char const* b) noexcept {
  return a.compare(b) != 0;
}
[[gnu::always_inline]] PLINTOR_API inline bool operator<(cow_String const& a, cow_String const& b) noexcept {
  return cow_String::CompareTexts(a, b) < 0;
}
[[gnu::always_inline]] PLINTOR_API inline bool operator>(cow_String const& a, cow_String const& b) noexcept {
  return cow_String::CompareTexts(a, b) > 0;
}

PLINTOR_API cow_String operator+(cow_String const& a, char const* b);
PLINTOR_API cow_String operator+(cow_String const& a, cow_String const& b);

// Prints the text; a string without representation prints nothing.
PLINTOR_API aio_ostream& operator<<(aio_ostream& stream, cow_String const& s);

#endif
