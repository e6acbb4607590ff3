#ifndef UTL_UTL_FILEOFFSET_H
#define UTL_UTL_FILEOFFSET_H

#include <cstdint>

#include "typ/plintor_api.h"

// A signed 64-bit byte offset in a file.
class PLINTOR_API utl_FileOffset {
 public:
  utl_FileOffset(int64_t value = 0) : m_Value(value) {}
  operator int64_t() const { return m_Value; }

  // This offset minus other as a 32-bit int; a difference outside the int
  // range raises nex_AssertException "d >= INT_MIN && d <= INT_MAX".
  int DiffAsInt32(utl_FileOffset const& other) const;

 private:
  int64_t m_Value;
};

#endif
