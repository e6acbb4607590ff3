#ifndef VESSIK_OMI_STRTOSIZET_H
#define VESSIK_OMI_STRTOSIZET_H

#include <cstddef>

#include "vessik/vessik_api.h"

// The value of the decimal digits at the start of text: reading stops at the
// first byte that is not a digit (no sign, no blanks), so a text without
// leading digits, an empty text and null give 0. A value past SIZE_MAX gives
// SIZE_MAX.
VESSIK_API size_t omi_strtoSizeT(char const* text);

#endif
