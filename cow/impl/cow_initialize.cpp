#include "cow/cow_initialize.h"

#include "typ/typ_ArchCompEntry.h"
#include "typ/typ_ArchCompTable.h"
#include "typ/typ_Entry.h"
#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

static constexpr unsigned short e_Facility = 26;

// The facility's value types; row r has the type code 26 << 16 | r.
static constexpr typ_Entry s_TypeTable[] = {
    {0, 0, nullptr},
    {7, 1, "cow_String"},
    {7, 1, "cow_ListFloat"},
    {7, 1, "cow_ListUint"},
    {7, 1, "cow_ListInt"},
    {7, 1, "cow_ListString"},
    {7, 1, "cow_ListDouble"},
    {7, 1, "atr_String"},
};

// The type table is registered by the first initialise. A use count left
// below zero by unmatched finalises would otherwise keep every later
// initialise from registering it, so such an initialise registers it too;
// registering again only stores the same entry.
void cow_initialize(int& counter) {
  bool const belowZero = s_UseCount < 0;
  if (!typ_BeginInitialize(s_UseCount, counter) && !belowZero) return;
  typ_ArchCompTable::InsertEntry(e_Facility,
                                 typ_ArchCompEntry(s_TypeTable, sizeof s_TypeTable / sizeof s_TypeTable[0]));
}

// Nothing is unregistered: the table stays with the table of facilities.
void cow_finalize(int& counter) { typ_BeginFinalize(s_UseCount, counter); }
