/*
 * Keeps one debug level per facility, set by name either singly or from a text such as
 * "uti=3,nex=1". A name is found by linear search in facNames, and its index there also selects
 * the level in m_Levels. Levels are relaxed atomics: concurrent reads and writes are fine, but
 * they order no other memory.
 */
#include "typ/typ_DebugFlags.h"

#include <climits>
#include <cstring>
#include <string_view>

char const* typ_DebugFlags::facNames[e_FacilityCount] = {};
std::atomic<int32_t> typ_DebugFlags::m_Levels[e_FacilityCount] = {};

int typ_DebugFlags::FindFacility(char const* name) {
  if (!name) return -1;
  for (int i = 0; i < e_FacilityCount; ++i) {
    char const* const known = facNames[i];
    // Slots without a name are skipped, so an empty name matches nothing; among duplicates the
    // lowest index wins.
    if (known && *known && std::strcmp(known, name) == 0) return i;
  }
  return -1;
}

bool typ_DebugFlags::SetDebugFlags(char const* name, int level) {
  int const index = FindFacility(name);
  if (index < 0) return false;
  m_Levels[index].store(level, std::memory_order_relaxed);
  return true;
}

int typ_DebugFlags::GetDebugFlags(unsigned index) {
  if (index >= e_FacilityCount) return 0;
  return m_Levels[index].load(std::memory_order_relaxed);
}

int typ_DebugFlags::GetDebugFlags(char const* name) {
  int const index = FindFacility(name);
  return index < 0 ? 0 : m_Levels[index].load(std::memory_order_relaxed);
}

char const* typ_DebugFlags::GetDebugFacilityName(unsigned index) {
  return index < e_FacilityCount ? facNames[index] : nullptr;
}

// The level a digit run spells, or -1 when it does not fit an int.
static long long levelOf(std::string_view digits) {
  long long value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    // Checking after each digit keeps value below about ten times INT_MAX, so long long cannot
    // overflow however long the run is.
    if (value > INT_MAX) return -1;
  }
  return value;
}

bool typ_DebugFlags::ParseDebugFlags(char const* text) {
  bool result = true;
  if (!text) return result;
  char const* p = text;
  while (*p) {
    char const* const nameStart = p;
    while (*p && *p != '=' && *p != ',') ++p;
    // Malformed syntax stops the parse, but earlier pairs stay set: "uti=3,nex" sets uti and
    // returns false.
    if (*p != '=') return false;
    std::string_view const name(nameStart, p - nameStart);
    char const* const digitStart = ++p;
    while (*p >= '0' && *p <= '9') ++p;
    std::string_view const digits(digitStart, p - digitStart);
    if (*p != '\0' && *p != ',') return false;
    if (*p == ',') ++p;

    long long const level = levelOf(digits);
    // A bad length or level spoils only its own pair; later pairs are still applied. An empty
    // digit run is level 0.
    if (name.size() > e_MaxParsedLength || digits.size() > e_MaxParsedLength || level < 0) {
      result = false;
      continue;
    }
    char nameText[e_MaxParsedLength + 1];
    name.copy(nameText, name.size());
    // string_view::copy writes no terminator, and the name search compares with strcmp.
    nameText[name.size()] = '\0';
    if (!SetDebugFlags(nameText, static_cast<int>(level))) result = false;
  }
  return result;
}
