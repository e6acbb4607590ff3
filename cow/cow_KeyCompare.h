#ifndef COW_COW_KEYCOMPARE_H
#define COW_COW_KEYCOMPARE_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Order of string tree keys. The result has the sign of (b minus a):
// positive when a sorts before b, negative when after, 0 when equal. With the
// core library's natural-order flag set it is strnatcmp(b, a); otherwise the
// texts compare as unsigned bytes up to their NUL (+1, -1 or 0). The flag is
// read on every call.
PLINTOR_API int cow_KeyCompare(cow_String const& a, cow_String const& b);

#endif
