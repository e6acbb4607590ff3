/*
 * Reduces each operator to the sign of atr_String::compare, so equality and ordering follow the
 * same rule and change together with that function.
 */
#include "typ/atr_StringCompare.h"

bool operator==(atr_String const& a, atr_String const& b) noexcept { return a.compare(b) == 0; }
bool operator==(atr_String const& a, char const* b) noexcept { return a.compare(b) == 0; }
bool operator!=(atr_String const& a, atr_String const& b) noexcept { return a.compare(b) != 0; }
bool operator!=(atr_String const& a, char const* b) noexcept { return a.compare(b) != 0; }
bool operator<(atr_String const& a, atr_String const& b) noexcept { return a.compare(b) < 0; }
