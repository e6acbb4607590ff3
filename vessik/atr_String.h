/*
 * Turns atr_StringBase, which holds the characters and does the edits, into a value that can be
 * copied, assigned and destroyed. The copy constructor, ShareFrom and Release keep the share count
 * equal to the number of values using a representation. The editing and searching members mostly
 * just measure their arguments and pass them to the base.
 */
#ifndef VESSIK_ATR_STRING_H
#define VESSIK_ATR_STRING_H

#include <cstdint>
#include <cstring>

#include "vessik/atr_StringBase.h"

// Translatable string value: the base representation with value semantics.
// Copies share the representation; a write gives the writer its own copy.
// Comparisons of atr_String values are the library's (typ/atr_StringCompare.h).
class atr_String : public atr_StringBase {
 public:
  atr_String() noexcept = default;
  atr_String(char const* s) : atr_StringBase(s) {}  // null reads ""
  atr_String(char const* s, int32_t n) : atr_StringBase(s, n) {}
  atr_String(char const* s, int32_t n, BorrowEnm b) : atr_StringBase(s, n, b) {}
  atr_String(char* buffer, int32_t n, AdoptEnm a) : atr_StringBase(buffer, n, a) {}
  explicit atr_String(int v) : atr_StringBase(v) {}
  explicit atr_String(unsigned int v) : atr_StringBase(v) {}
  explicit atr_String(float v) : atr_StringBase(v) {}
  explicit atr_String(double v) : atr_StringBase(v) {}
  atr_String(int32_t capacity, PreSizeEnm p) : atr_StringBase(capacity, p) {}
  atr_String(atr_String const& o) noexcept : atr_StringBase(o) {}
  ~atr_String() { Release(); }

  atr_String& operator=(atr_String const& o) noexcept {
    ShareFrom(o);
    return *this;
  }
  atr_String& operator=(char const* s) {
    atr_StringBase::operator=(s);
    return *this;
  }

  char const* c_str() const noexcept { return GetText(); }
  int32_t Length() const noexcept { return GetLength(); }
  bool IsEmpty() const noexcept { return GetLength() == 0; }
  // Narrower than IsEmpty: a representation of length 0 is empty but not null.
  bool IsNull() const noexcept { return GetRep() == nullptr; }

  using atr_StringBase::append;
  using atr_StringBase::insert;
  using atr_StringBase::rfind;
  atr_String& operator+=(char const* s) { return append(s); }
  atr_String& operator+=(atr_String const& s) { return append(s); }
  atr_String& append(char const* s) {
    // The four-argument form is the base's, visible here only through the using declaration.
    append(s, s ? static_cast<int32_t>(std::strlen(s)) : 0, 0, All);
    return *this;
  }
  atr_String& append(atr_String const& s) {
    // Passing the stored length keeps bytes after an embedded NUL, which the char const* overload
    // would drop.
    append(s.GetText(), s.GetLength(), 0, s.GetLength());
    return *this;
  }
  atr_String& append(char const* s, int32_t n) {
    append(s, n, 0, n);
    return *this;
  }
  atr_String& AppendNewline() { return append("\n", 1); }
  atr_String& insert(int32_t pos, char const* s, int32_t count = All) {
    insert(pos, s, s ? static_cast<int32_t>(std::strlen(s)) : 0, 0, count);
    return *this;
  }

  atr_String Substring(int32_t pos, int32_t n) const {
    // Substr returns only the clamped count, so a negative pos is clamped again below. For
    // "hello", pos 3 and n All give 2 and copy "lo". Count 0 returns early, so no pointer is
    // formed from a pos past the end.
    int32_t count = Substr(pos, n);
    return count == 0 ? atr_String() : atr_String(GetText() + (pos < 0 ? 0 : pos), count);
  }
  int32_t find(char const* s, int32_t start = 0) const { return Find(s, start); }
  // Find reads a NUL-terminated pattern, so an embedded NUL in s ends what is searched for.
  int32_t find(atr_String const& s, int32_t start = 0) const { return Find(s.GetText(), start); }
  int32_t rfind(char const* s, int32_t start = All) const {
    return rfind(s, s ? static_cast<int32_t>(std::strlen(s)) : 0, start);
  }
  void replace(int32_t pos, int32_t count, char const* s) {
    Replace(pos, count, s, s ? static_cast<int32_t>(std::strlen(s)) : 0);
  }
  int32_t substitute(char const* a, char const* b, int32_t n = All) { return Substitute(a, b, n); }
  void erase(int32_t pos, int32_t count = All) { Erase(pos, count); }
  void Clear() { Erase(0, All); }

  // -1, 0 or 1 for this text against the other's, as unsigned bytes up to
  // the first NUL.
  int compare(char const* s) const noexcept {
    int c = std::strcmp(GetText(), s ? s : "");
    // strcmp promises only a sign, so -7 becomes 0 - 1 = -1.
    return (c > 0) - (c < 0);
  }
  int compare(atr_String const& s) const noexcept { return compare(s.GetText()); }
};

#endif
