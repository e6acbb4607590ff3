#include "cow/cow_KeyCompare.h"

#include "vessik/atr_NaturalOrder.h"

int cow_KeyCompare(cow_String const& a, cow_String const& b) {
  if (atr_getNaturalOrder() != 0) return strnatcmp(b.c_str(), a.c_str());
  return b.compare(a);  // +1, -1 or 0
}
