#ifndef VESSIK_ATR_NATURALORDER_H
#define VESSIK_ATR_NATURALORDER_H

#include "vessik/vessik_api.h"

// Process-wide natural-order flag: non-zero when string keys are to be
// compared with strnatcmp. Off (0) until a host sets it.
VESSIK_API int atr_getNaturalOrder();
VESSIK_API void atr_setNaturalOrder(int on);

// Natural-order comparison of two NUL-terminated texts (null reads "").
// Returns a negative number, 0 or a positive number as a sorts before, with
// or after b.
// - A run of ASCII digits compares with the run at the same place in the
//   other text by numeric value, of any length ("x9" < "x10", "a2" < "a10").
// - Every other byte compares as an unsigned byte; a digit against a
//   non-digit compares as bytes too. Spaces are ordinary bytes.
// - Leading zeros do not change a run's value ("007" and "7" are equal in
//   value). Texts equal in every value and byte are ordered by the first pair
//   of equal-valued runs with different zero counts: fewer zeros first
//   ("x7" < "x007"). So the result is 0 only for identical texts.
// - A text that is a prefix of the other sorts first.
VESSIK_API int strnatcmp(char const* a, char const* b);

#endif
