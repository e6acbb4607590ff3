/*
 * Reads the texts and offsets of one match out of a flat list in which pair k takes entries 2k and
 * 2k+1. The cursor indexes that list rather than the pairs, so it moves by two and is halved to
 * give a pair number. Pair texts are cut by Slice, which answers unset and empty pairs before it
 * touches the subject.
 */
#include "rgx/rgx_ReIterator.h"

#include <cctype>
#include <climits>
#include <cstdint>

rgx_ReIterator::rgx_ReIterator() : m_Subject(), m_Cursor(0), m_Offsets(), m_PairCount(0), m_Matched(0) {}

rgx_ReIterator::rgx_ReIterator(cow_String const& subject, cow_List<int> const& offsets)
    : m_Subject(subject), m_Cursor(0), m_Offsets(offsets), m_PairCount(offsets.Length() / 2), m_Matched(1) {}

rgx_ReIterator::rgx_ReIterator(rgx_ReIterator const& o) = default;

rgx_ReIterator& rgx_ReIterator::operator=(rgx_ReIterator const& o) = default;

rgx_ReIterator::~rgx_ReIterator() = default;

cow_String rgx_ReIterator::Slice(int start, int end) const {
  if (start < 0 || end <= start) return cow_String();
  return m_Subject.Substring(start, end - start);
}

cow_String rgx_ReIterator::NthString(int32_t n) const {
  // Must come first: without a match the offsets are empty, and -2 and -1 would read entries 0 and
  // 1.
  if (!m_Matched) return cow_String();
  if (n == -2) return Slice(0, m_Offsets.ConstGet(0));
  if (n == -1) return Slice(m_Offsets.ConstGet(1), m_Subject.Length());
  if (n < 0 || n >= m_PairCount) return cow_String();
  return Slice(m_Offsets.ConstGet(2 * n), m_Offsets.ConstGet(2 * n + 1));
}

cow_String rgx_ReIterator::String() const { return Slice(StartOffset(), EndOffset()); }

namespace {

// The leading decimal number as atoi reads it (blanks, a sign, digits; 0
// without digits), saturated at the int range instead of overflowing.
int LeadingNumber(char const* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    value = value * 10 + (*text - '0');
    // Checked after each digit, so value * 10 + 9 fits in 64 bits. "-2147483648" also stops here,
    // and INT_MIN is its exact value.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

int rgx_ReIterator::StringAsGroupNum() const {
  cow_String text = String();
  if (text == "&") return 0;
  if (text == "'") return -1;
  if (text == "`") return -2;
  return LeadingNumber(text.c_str());
}

int rgx_ReIterator::Next() {
  int current = m_Cursor / 2;
  // At the end the cursor stays: two pairs give 0, 1, 2, 2.
  if (current != m_PairCount) m_Cursor += 2;
  return current;
}

int rgx_ReIterator::StartOffset() const { return m_Offsets.ConstGet(m_Cursor); }

int rgx_ReIterator::EndOffset() const { return m_Offsets.ConstGet(m_Cursor + 1); }
