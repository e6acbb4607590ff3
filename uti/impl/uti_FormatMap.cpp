/*
 * Holds named number formats in a map that starts with four built-in entries. The constructor
 * registers Finalize with the singleton registry and then inserts the entries; ResetBuiltIns later
 * restores them, and both build their values through Made.
 */
#include "uti/uti_FormatMap.h"

#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_ThrSingletonRegistry.h"

template class thr_ThreadSingletonBase<uti_FormatMap>;
template class thr_ThreadSingleton<uti_FormatMap>;

namespace {

struct BuiltIn {
  char const* m_Name;
  uti_FormatEnum m_Format;
  int m_Precision;
  int m_RoundDecimals;
  bool m_KeepBlanks;
};

// In the order of insertion.
constexpr BuiltIn kBuiltIns[] = {
    {"defaultFormat", uti_Engineering, 6, 0, true},
    {"floatStepFormat", uti_Scientific, 1, 6, true},
    {"geometryFormat", uti_Engineering, 12, 6, false},
    {"fieldReportFormat", uti_Engineering, 6, 0, true},
};

// The order in which ResetBuiltIns writes them.
constexpr int kResetOrder[] = {1, 0, 2, 3};

uti_NumFormat Made(BuiltIn const& b) {
  uti_NumFormat format;
  format.SetNumFormat(b.m_Format);
  format.SetPrecision(b.m_Precision);
  format.SetRoundDecimals(b.m_RoundDecimals);
  format.SetKeepBlanks(b.m_KeepBlanks);
  return format;
}

}  // namespace

uti_FormatMap::uti_FormatMap() : m_Map() {
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(&Finalize,
                                                                             thr_DestructLevelFormatMap);
  for (BuiltIn const& b : kBuiltIns) m_Map.Insert(cow_String(b.m_Name), Made(b));
}

uti_FormatMap::~uti_FormatMap() {}

// Puts the built-in names back to their table values, inserting again those that were removed;
// entries under other names stay as they are. kResetOrder holds indexes into kBuiltIns, so a new
// table row needs its index there as well or it is not reset.
void uti_FormatMap::ResetBuiltIns() {
  for (int i : kResetOrder) {
    cow_String const name(kBuiltIns[i].m_Name);
    // Get would end the process on a name a caller removed.
    if (m_Map.IsMember(name)) {
      m_Map.Get(name) = Made(kBuiltIns[i]);
    } else {
      m_Map.Insert(name, Made(kBuiltIns[i]));
    }
  }
}
