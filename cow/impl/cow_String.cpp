#include "cow/cow_String.h"

#include <cstring>

#include "vessik/aio_ostream.h"

namespace {

int32_t TextLength(char const* s) { return s ? static_cast<int32_t>(std::strlen(s)) : 0; }

int Sign(int c) { return (c > 0) - (c < 0); }

// Texts as NUL-terminated unsigned bytes; one shared text needs no reading.
int CompareText(cow_String const& a, cow_String const& b) noexcept {
  return a.GetRep() == b.GetRep() ? 0 : std::strcmp(a.GetText(), b.GetText());
}

int CompareText(cow_String const& a, char const* b) noexcept { return std::strcmp(a.GetText(), b ? b : ""); }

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
cow_String::cow_String(cow_String const& o) noexcept : atr_StringBase(o) {}
cow_String::cow_String(atr_String const& o) noexcept : atr_StringBase(o) {}
cow_String::~cow_String() { Release(); }

cow_String& cow_String::operator=(cow_String const& o) noexcept {
  ShareFrom(o);
  return *this;
}

cow_String& cow_String::operator=(char const* s) {
  atr_StringBase::operator=(s);
  return *this;
}

char const* cow_String::c_str() const noexcept { return GetText(); }
int32_t cow_String::Length() const noexcept { return GetLength(); }
bool cow_String::IsEmpty() const noexcept { return GetLength() == 0; }
bool cow_String::IsNull() const noexcept { return GetRep() == nullptr; }

cow_String& cow_String::operator+=(char const* s) { return append(s); }
cow_String& cow_String::operator+=(cow_String const& s) { return append(s); }

cow_String& cow_String::append(char const* s) {
  append(s, TextLength(s), 0, All);
  return *this;
}

cow_String& cow_String::append(cow_String const& s) {
  append(s.GetText(), s.GetLength(), 0, s.GetLength());
  return *this;
}

cow_String& cow_String::append(char const* s, int32_t n) {
  append(s, n, 0, n);
  return *this;
}

cow_String& cow_String::insert(int32_t pos, char const* s, int32_t count) {
  insert(pos, s, TextLength(s), 0, count);
  return *this;
}

cow_String cow_String::Substring(int32_t pos, int32_t n) const {
  int32_t count = Substr(pos, n);
  if (count == 0) return cow_String();
  return cow_String(GetText() + (pos < 0 ? 0 : pos), count);
}

int32_t cow_String::find(char const* s, int32_t start) const { return Find(s, start); }
int32_t cow_String::find(cow_String const& s, int32_t start) const { return Find(s.GetText(), start); }
int32_t cow_String::rfind(char const* s, int32_t start) const { return rfind(s, TextLength(s), start); }

void cow_String::replace(int32_t pos, int32_t count, char const* s) { Replace(pos, count, s, TextLength(s)); }

int32_t cow_String::substitute(char const* a, char const* b, int32_t n) { return Substitute(a, b, n); }

void cow_String::erase(int32_t pos, int32_t count) { Erase(pos, count); }
void cow_String::Clear() { Erase(0, All); }

int cow_String::compare(char const* s) const noexcept { return Sign(CompareText(*this, s)); }
int cow_String::compare(cow_String const& s) const noexcept { return Sign(CompareText(*this, s)); }

bool operator==(cow_String const& a, cow_String const& b) noexcept { return CompareText(a, b) == 0; }
bool operator==(cow_String const& a, char const* b) noexcept { return CompareText(a, b) == 0; }
bool operator!=(cow_String const& a, cow_String const& b) noexcept { return CompareText(a, b) != 0; }
bool operator!=(cow_String const& a, char const* b) noexcept { return CompareText(a, b) != 0; }
bool operator<(cow_String const& a, cow_String const& b) noexcept { return CompareText(a, b) < 0; }
bool operator>(cow_String const& a, cow_String const& b) noexcept { return CompareText(a, b) > 0; }

cow_String operator+(cow_String const& a, char const* b) {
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
