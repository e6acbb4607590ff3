#ifndef RGX_RGX_REITERATOR_H
#define RGX_RGX_REITERATOR_H

#include <cstdint>

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class rgx_ReIterator;
PLINTOR_API rgx_ReIterator rgx_match(cow_String const& pattern, char const* subject);
PLINTOR_API rgx_ReIterator rgx_match(cow_String const& pattern, cow_String const& subject);

// The result of one match: the subject (a share of a string subject without
// embedded NUL, else a copy of its text up to the first NUL), the start and
// end byte offsets of the whole match (pair 0) and of each capturing group
// (pair k), and a cursor over those pairs. A group that took no part has -1 for both
// offsets. The pair count is the number of the highest group that took part
// plus one; groups above it are not listed. Copies share the subject and the
// offsets; the cursor is each copy's own.
//
// Group texts by number (NthString): -2 is the text before the whole match,
// -1 the text after it, 0 the whole match, k group k; anything else, or a
// pair that did not take part or is empty, gives the empty string.
//
// Reading the pair at a cursor that stands outside the pairs (String,
// StringAsGroupNum, StartOffset, EndOffset) ends the process.
class PLINTOR_API rgx_ReIterator {
 public:
  // No match: empty subject and offsets, pair count 0, not matched.
  rgx_ReIterator();
  rgx_ReIterator(rgx_ReIterator const& o);
  rgx_ReIterator& operator=(rgx_ReIterator const& o);
  ~rgx_ReIterator();

  cow_String NthString(int32_t n) const;
  // The text of the pair at the cursor.
  cow_String String() const;
  // The text of the pair at the cursor read as a group number: "&" gives 0,
  // "'" -1, "`" -2; other texts their leading decimal number (0 without
  // one, saturated at the int range so that a huge number names no group);
  // an unset or empty pair 0.
  int StringAsGroupNum() const;

  void First() { m_Cursor = 0; }
  // The current pair's number; moves on one pair unless at the end.
  int Next();
  bool IsDone() const { return m_Cursor / 2 == m_PairCount; }
  int StartOffset() const;
  int EndOffset() const;

  // Whether the pattern matched, and the number of pairs listed.
  bool IsMatched() const { return m_Matched != 0; }
  int32_t PairCount() const { return m_PairCount; }

 private:
  friend rgx_ReIterator rgx_match(cow_String const& pattern, char const* subject);
  friend rgx_ReIterator rgx_match(cow_String const& pattern, cow_String const& subject);

  // A match: the subject and its start and end offsets, pair by pair.
  rgx_ReIterator(cow_String const& subject, cow_List<int> const& offsets);

  // The text from start to end, or empty unless 0 <= start < end.
  cow_String Slice(int start, int end) const;

  cow_String m_Subject;
  int32_t m_Cursor;
  cow_List<int> m_Offsets;
  int32_t m_PairCount;
  int32_t m_Matched;
};

#endif
