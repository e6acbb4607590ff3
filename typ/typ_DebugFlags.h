#ifndef TYP_TYP_DEBUGFLAGS_H
#define TYP_TYP_DEBUGFLAGS_H

#include <atomic>
#include <cstdint>

#include "typ/plintor_api.h"

// Debug level of each facility number, set by facility name. The names come
// from typ_initialize and stay after typ_finalize; levels are never reset.
// Facility numbers at or above e_FacilityCount have no name and level 0, and
// setting them stores nothing.
class typ_DebugFlags {
 public:
  enum { e_FacilityCount = 1024 };

  // Longest name and longest digit run ParseDebugFlags accepts.
  enum { e_MaxParsedLength = 31 };

  // Name of each facility number; null where a number has no name.
  PLINTOR_API static char const* facNames[e_FacilityCount];

  // True, with the level stored, when a facility of that name exists.
  PLINTOR_API static bool SetDebugFlags(char const* name, int level);

  PLINTOR_API static int GetDebugFlags(unsigned index);
  // 0 when no facility has that name.
  PLINTOR_API static int GetDebugFlags(char const* name);

  PLINTOR_API static char const* GetDebugFacilityName(unsigned index);

  // Applies a list of name=digits items separated by ','. An empty digit run
  // is level 0. Returns false at once on an item without '=' or with anything
  // but digits after it (items already applied stay); returns false at the end
  // when an item named no facility, or was ignored for a name or digit run
  // longer than e_MaxParsedLength or a level beyond the range of int.
  PLINTOR_API static bool ParseDebugFlags(char const* text);

 private:
  // First facility number carrying that name, or -1.
  static int FindFacility(char const* name);

  // One whole 32-bit value each, so a reader racing a writer sees the old or
  // the new level.
  static std::atomic<int32_t> m_Levels[e_FacilityCount];
};

#endif
