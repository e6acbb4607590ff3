#ifndef TYP_TYP_ARCHCOMPTABLE_H
#define TYP_TYP_ARCHCOMPTABLE_H

#include "typ/plintor_api.h"
#include "typ/typ_ArchCompEntry.h"
#include "typ/typ_initialize.h"

// Process-wide table of the facilities' type tables, indexed by facility
// number. Codes 1 to 4 are the built-ins "typ_none", "typ_any", "typ_obj" and
// "typ_ado". A code that names no row reads one of three sentinel rows (kind 0,
// parent 1): "INVALID FACILITY", "MISSING TYPE TABLES" or "INVALID TYPE".
// The slots exist from typ_initialize to typ_finalize; outside that span every
// code but the built-ins reads "INVALID FACILITY" and registration stores
// nothing.
class typ_ArchCompTable {
 public:
  enum { e_SlotCount = 1024 };

  // Stores the entry in the facility's slot, replacing what was there. A
  // facility number with no slot stores nothing.
  PLINTOR_API static void InsertEntry(unsigned short facility, typ_ArchCompEntry entry);

  // The built-in name for codes 1 to 4, else the name of the code's row
  // (a sentinel's name, or null for a row without a name).
  PLINTOR_API static char const* GetName(unsigned code);

  // Whether parent is code itself or one of its parents. typ_any (2) and
  // typ_obj (3) are parents of every code but the value types (kind 7): those
  // never have typ_any, and have typ_obj only when their chain reaches it.
  PLINTOR_API static bool IsParent(unsigned code, unsigned parent);

  // 1 for codes 2 and 3, else the kind of the code's row.
  PLINTOR_API static int GetKind(unsigned code);

  // 2 for codes 2 and 3, else the parent of the code's row.
  PLINTOR_API static unsigned GetParent(unsigned code);

 private:
  static typ_Entry const& LookUp(unsigned code);

  static typ_ArchCompEntry* m_Slots;
  static unsigned m_SlotCount;

  friend void typ_initialize(int& counter);
  friend void typ_finalize(int& counter);
};

#endif
