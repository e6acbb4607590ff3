#include "vessik/UTI_Vessik.h"

namespace {
int s_UseCount = 0;
}

// The stand-in holds no state that needs setting up; the pair only keeps the
// count, so hosts see the same counter arithmetic as with any facility.
void UTI_Vessik_initialize(int& counter) {
  if (s_UseCount++ == 0) ++counter;
}

void UTI_Vessik_finalize(int& counter) {
  if (--s_UseCount == 0) --counter;
}
