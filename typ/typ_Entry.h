#ifndef TYP_TYP_ENTRY_H
#define TYP_TYP_ENTRY_H

#include <cstdint>

// One row of a facility's type table. The row's type code is
// facility number << 16 | row number; row 0 of every table is a placeholder.
struct typ_Entry {
  int32_t m_Kind;      // 4: exception class, 7: value type, 0 and 2: placeholder
  uint32_t m_Parent;   // type code of the parent
  char const* m_Name;  // may be null
};

#endif
