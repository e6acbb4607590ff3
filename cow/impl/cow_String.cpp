/*
 * Implements the string value as a thin layer over atr_StringBase, which does the storage and
 * editing work. The constructors forward their arguments, and the editing members measure a plain
 * text with TextLength and hand it on with an offset and a count. The base overloads of append,
 * insert and rfind are reached through the header's using declarations and are told apart from
 * this class's own by their argument lists alone. The pointers in the unnamed namespace exist only
 * to force out-of-line copies of the inline functions.
 */
#include "cow/cow_String.h"

#include <cstring>

#include "vessik/aio_ostream.h"

namespace {

// Null counts as length 0, since strlen may not be given null. append, insert, rfind and replace
// rely on this when they measure their text.
int32_t TextLength(char const* s) { return s ? static_cast<int32_t>(std::strlen(s)) : 0; }

// The members and operators the header defines inline, emitted here once
// (weak, like a template instance) so that the library goes on exporting them.
using Self = cow_String;
using Text = char const*;
[[gnu::used]] Self& (Self::*const s_Assign)(Self const&) noexcept = &Self::operator=;
[[gnu::used]] Text (Self::*const s_CStr)() const noexcept = &Self::c_str;
[[gnu::used]] int32_t (Self::*const s_Length)() const noexcept = &Self::Length;
[[gnu::used]] bool (Self::*const s_IsEmpty)() const noexcept = &Self::IsEmpty;
[[gnu::used]] bool (Self::*const s_IsNull)() const noexcept = &Self::IsNull;
// The exact pointer type picks the overload of compare, as it does for == and != below, so a
// signature changed in the header has to change here too.
[[gnu::used]] int (Self::*const s_CompareText)(Text) const noexcept = &Self::compare;
[[gnu::used]] int (Self::*const s_Compare)(Self const&) const noexcept = &Self::compare;
[[gnu::used]] bool (*const s_Equal)(Self const&, Self const&) noexcept = &operator==;
[[gnu::used]] bool (*const s_EqualText)(Self const&, Text) noexcept = &operator==;
[[gnu::used]] bool (*const s_Unequal)(Self const&, Self const&) noexcept = &operator!=;
[[gnu::used]] bool (*const s_UnequalText)(Self const&, Text) noexcept = &operator!=;
[[gnu::used]] bool (*const s_Less)(Self const&, Self const&) noexcept = &operator<;
[[gnu::used]] bool (*const s_Greater)(Self const&, Self const&) noexcept = &operator>;

}  // namespace

cow_String::cow_String() noexcept = default;
cow_String::cow_String(char const* s) : atr_StringBase(s) {}
cow_String::cow_String(char const* s, int32_t n) : atr_StringBase(s, n) {}
cow_String::cow_String(char const* s, int32_t n, BorrowEnm b) : atr_StringBase(s, n, b) {}
cow_String::cow_String(char* buffer, int32_t n, AdoptEnm a) : atr_StringBase(buffer, n, a) {}
cow_String::cow_String(int v) : atr_StringBase(v) {}
cow_String::cow_String(unsigned int v) : atr_StringBase(v) {}
cow_String::cow_String(float v) : atr_StringBase(v) {}
cow_String::cow_String(double v) : atr_StringBase(v) {}
cow_String::cow_String(int32_t capacity, PreSizeEnm p) : atr_StringBase(capacity, p) {}
cow_String::cow_String(atr_String const& o) noexcept : atr_StringBase(o) {}

cow_String& cow_String::operator=(char const* s) {
  // The qualified name matters: a plain operator=(s) would pick this same function and recurse
  // without end.
  atr_StringBase::operator=(s);
  return *this;
}

cow_String& cow_String::operator+=(char const* s) { return append(s); }
cow_String& cow_String::operator+=(cow_String const& s) { return append(s); }

cow_String& cow_String::append(char const* s) {
  // Four arguments select the base's append; the one- and two-argument forms belong to this class.
  append(s, TextLength(s), 0, All);
  return *this;
}

cow_String& cow_String::append(cow_String const& s) {
  // The stored length is passed instead of a strlen result, so bytes after an embedded NUL are
  // appended too: a text of 5 bytes with a NUL at position 2 adds all 5, where the plain text form
  // would add 2.
  append(s.GetText(), s.GetLength(), 0, s.GetLength());
  return *this;
}

cow_String& cow_String::append(char const* s, int32_t n) {
  // n serves as both the length of s and the count to take; s is not measured here, so the caller
  // answers for n.
  append(s, n, 0, n);
  return *this;
}

cow_String& cow_String::insert(int32_t pos, char const* s, int32_t count) {
  insert(pos, s, TextLength(s), 0, count);
  return *this;
}

cow_String cow_String::Substring(int32_t pos, int32_t n) const {
  int32_t count = Substr(pos, n);
  // A pos past the end leaves a count of 0 and returns here, before the next line could form a
  // pointer outside the text.
  if (count == 0) return cow_String();
  // A negative pos reads from byte 0, so pos -2 leaves the text pointer unshifted.
  return cow_String(GetText() + (pos < 0 ? 0 : pos), count);
}

int32_t cow_String::find(char const* s, int32_t start) const { return Find(s, start); }
int32_t cow_String::find(cow_String const& s, int32_t start) const { return Find(s.GetText(), start); }
int32_t cow_String::rfind(char const* s, int32_t start) const { return rfind(s, TextLength(s), start); }

void cow_String::replace(int32_t pos, int32_t count, char const* s) { Replace(pos, count, s, TextLength(s)); }

int32_t cow_String::substitute(char const* a, char const* b, int32_t n) { return Substitute(a, b, n); }

void cow_String::erase(int32_t pos, int32_t count) { Erase(pos, count); }
void cow_String::Clear() { Erase(0, All); }


cow_String operator+(cow_String const& a, char const* b) {
  // The copy shares a's representation until append writes, which first gives r its own, so a
  // keeps its text.
  cow_String r(a);
  r.append(b);
  return r;
}

cow_String operator+(cow_String const& a, cow_String const& b) {
  cow_String r(a);
  r.append(b);
  return r;
}

aio_ostream& operator<<(aio_ostream& stream, cow_String const& s) { return stream.print(s.GetText()); }
