#include "utl/utl_FileOffset.h"

#include <climits>

#include "nex/nex_AssertException.h"

int utl_FileOffset::DiffAsInt32(utl_FileOffset const& other) const {
  // Both operands may be anywhere in the 64-bit range: the difference is
  // taken without overflow.
  int64_t d;
  if (__builtin_sub_overflow(m_Value, other.m_Value, &d) || d < INT_MIN || d > INT_MAX)
    nex_AssertException(cow_String("d >= INT_MIN && d <= INT_MAX")).Throw(__FILE__, __LINE__);
  return static_cast<int>(d);
}
