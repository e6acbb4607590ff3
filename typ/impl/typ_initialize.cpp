#include "typ/typ_initialize.h"

#include <new>

#include "typ/typ_ArchCompTable.h"
#include "typ/typ_DebugFlags.h"
#include "typ/typ_UseCount.h"
#include "vessik/mem_Alloc.h"

static int s_UseCount = 0;

struct typ_FacilityName {
  char const* m_Name;
  unsigned m_Number;
};

// Debug names by facility number; the list ends with a null name. Of the
// library's own facilities only these four carry a debug name.
static constexpr typ_FacilityName s_FacilityNames[] = {
    {"uti", 2},
    {"utl", 3},
    {"nex", 31},
    {"cls", 35},
    {nullptr, 0},
};

void typ_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;

  void* const memory = mem_OperatorNewThrow(typ_ArchCompTable::e_SlotCount * sizeof(typ_ArchCompEntry));
  typ_ArchCompEntry* const slots = static_cast<typ_ArchCompEntry*>(memory);
  for (unsigned i = 0; i < typ_ArchCompTable::e_SlotCount; ++i) new (slots + i) typ_ArchCompEntry();
  typ_ArchCompTable::m_Slots = slots;
  typ_ArchCompTable::m_SlotCount = typ_ArchCompTable::e_SlotCount;

  for (typ_FacilityName const* entry = s_FacilityNames; entry->m_Name; ++entry)
    typ_DebugFlags::facNames[entry->m_Number] = entry->m_Name;

  mem_formalize();
}

// Back to the state before the first typ_initialize, so that no lookup or
// registration reaches the freed slots.
void typ_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;

  typ_ArchCompEntry* const slots = typ_ArchCompTable::m_Slots;
  typ_ArchCompTable::m_SlotCount = 0;
  typ_ArchCompTable::m_Slots = nullptr;
  mem_Free(slots);
}
