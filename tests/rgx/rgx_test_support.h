#ifndef TESTS_RGX_RGX_TEST_SUPPORT_H
#define TESTS_RGX_RGX_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "nex/nex_TextException.h"
#include "rgx/rgx_ReIterator.h"

// Every byte of the text, embedded NULs included.
inline std::string Bytes(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

inline std::vector<std::string> Pieces(cow_List<cow_String> const& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Length(); ++i) out.push_back(Bytes(list.ConstGet(i)));
  return out;
}

// Start and end offsets of every pair, read through the cursor.
inline std::vector<int> OffsetsOf(rgx_ReIterator it) {
  std::vector<int> out;
  for (it.First(); !it.IsDone(); it.Next()) {
    out.push_back(it.StartOffset());
    out.push_back(it.EndOffset());
  }
  return out;
}

inline cow_String Text(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

// The message of the nex_TextException that op raises, or a note that it
// raised none.
template <class Op>
std::string RaisedText(Op const& op) {
  try {
    op();
  } catch (nex_TextException const& e) {
    return e.AsString().c_str();
  }
  return "<nothing raised>";
}

// A string argument's text and share count, to compare after a call.
struct ArgState {
  explicit ArgState(cow_String const& s) : m_Bytes(Bytes(s)), m_Shares(s.GetRefCount()) {}
  void ExpectSame(cow_String const& s, char const* what) const {
    EXPECT_EQ(Bytes(s), m_Bytes) << what;
    EXPECT_EQ(s.GetRefCount(), m_Shares) << what;
  }
  std::string m_Bytes;
  int32_t m_Shares;
};

#endif
