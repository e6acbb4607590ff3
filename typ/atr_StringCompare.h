#ifndef TYP_ATR_STRINGCOMPARE_H
#define TYP_ATR_STRINGCOMPARE_H

#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

// Comparisons of translatable strings: the texts as NUL-terminated unsigned
// bytes (neither the length nor anything after an embedded NUL takes part).
PLINTOR_API bool operator==(atr_String const& a, atr_String const& b) noexcept;
PLINTOR_API bool operator==(atr_String const& a, char const* b) noexcept;
PLINTOR_API bool operator!=(atr_String const& a, atr_String const& b) noexcept;
PLINTOR_API bool operator!=(atr_String const& a, char const* b) noexcept;
PLINTOR_API bool operator<(atr_String const& a, atr_String const& b) noexcept;

#endif
