/*
 * Accumulates decimal digits from left to right, saturating on overflow.
 */
#include "vessik/omi_strtoSizeT.h"

#include <cstdint>

size_t omi_strtoSizeT(char const* text) {
  if (!text) return 0;
  size_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    size_t digit = size_t(*text - '0');
    // Tested before multiplying, because value * 10 + digit could wrap unnoticed.
    if (value > (SIZE_MAX - digit) / 10) return SIZE_MAX;
    value = value * 10 + digit;
  }
  return value;
}
