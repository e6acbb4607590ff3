#include "pdc/pdc_initialize.h"

#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

// The facility has nothing to set up or tear down beyond the count.
void pdc_initialize(int& counter) { typ_BeginInitialize(s_UseCount, counter); }

void pdc_finalize(int& counter) { typ_BeginFinalize(s_UseCount, counter); }
