#ifndef TYP_TYP_ARCHCOMPENTRY_H
#define TYP_TYP_ARCHCOMPENTRY_H

#include "typ/typ_Entry.h"

// A facility's type table as registered with typ_ArchCompTable: the first row
// and the number of rows. An empty entry (no table) has both zero.
class typ_ArchCompEntry {
 public:
  constexpr typ_ArchCompEntry() : m_Table(nullptr), m_Count(0) {}
  constexpr typ_ArchCompEntry(typ_Entry const* table, unsigned count) : m_Table(table), m_Count(count) {}
  constexpr typ_ArchCompEntry(typ_ArchCompEntry const& other) : m_Table(other.m_Table), m_Count(other.m_Count) {}
  constexpr typ_ArchCompEntry& operator=(typ_ArchCompEntry const& other) {
    if (this != &other) {
      m_Table = other.m_Table;
      m_Count = other.m_Count;
    }
    return *this;
  }

  typ_Entry const* m_Table;
  unsigned m_Count;
};

#endif
