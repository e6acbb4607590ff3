/*
 * Resolves type codes to table rows: the high 16 bits choose a facility slot, the low 16 a row, so
 * 0x00230005 is row 5 of facility 35. A failed lookup returns a static placeholder entry, so
 * callers always get a valid reference. The name, kind and parent queries build on LookUp but
 * answer some small built-in codes themselves.
 */
#include "typ/typ_ArchCompTable.h"

typ_ArchCompEntry* typ_ArchCompTable::m_Slots = nullptr;
unsigned typ_ArchCompTable::m_SlotCount = 0;

static constexpr typ_Entry s_InvalidFacility = {0, 1, "INVALID FACILITY"};
static constexpr typ_Entry s_MissingTypeTables = {0, 1, "MISSING TYPE TABLES"};
static constexpr typ_Entry s_InvalidType = {0, 1, "INVALID TYPE"};

static constexpr char const* s_BuiltInNames[] = {"typ_none", "typ_any", "typ_obj", "typ_ado"};

void typ_ArchCompTable::InsertEntry(unsigned short facility, typ_ArchCompEntry entry) {
  // A facility outside the slots is ignored silently, as are all of them while the slot count is
  // 0.
  if (facility < m_SlotCount) m_Slots[facility] = entry;
}

typ_Entry const& typ_ArchCompTable::LookUp(unsigned code) {
  unsigned const facility = code >> 16;
  if (code < 0x10000 || facility >= m_SlotCount) return s_InvalidFacility;
  typ_ArchCompEntry const& slot = m_Slots[facility];
  if (!slot.m_Table) return s_MissingTypeTables;
  unsigned const row = code & 0xFFFF;
  // Rows from 0x1000 up are refused even if the table is longer.
  if (row >= slot.m_Count || (row & 0xF000) != 0) return s_InvalidType;
  return slot.m_Table[row];
}

char const* typ_ArchCompTable::GetName(unsigned code) {
  if (code >= 1 && code <= 4) return s_BuiltInNames[code - 1];
  return LookUp(code).m_Name;
}

bool typ_ArchCompTable::IsParent(unsigned code, unsigned parent) {
  if (code == parent) return true;
  bool const builtInObject = code == 2 || code == 3;
  // Kind 7 is never under 2; other looked-up codes count as under both 2 and 3 without a walk.
  if (!builtInObject && LookUp(code).m_Kind == 7) {
    if (parent == 2) return false;
  } else if (parent == 2 || parent == 3) {
    return true;
  }
  for (;;) {
    if (code == 3) return false;
    code = LookUp(code).m_Parent;
    // Tested before the stop below, so parent 1 can still match.
    if (code == parent) return true;
    if (code == 1 || code == 2) return false;
  }
}

int typ_ArchCompTable::GetKind(unsigned code) {
  if (code == 2 || code == 3) return 1;
  return LookUp(code).m_Kind;
}

unsigned typ_ArchCompTable::GetParent(unsigned code) {
  if (code == 2 || code == 3) return 2;
  return LookUp(code).m_Parent;
}
