#include "thr/thr_initialize.h"

#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

// Nothing to set up or tear down yet beyond the count.
void thr_initialize(int& counter) { typ_BeginInitialize(s_UseCount, counter); }

void thr_finalize(int& counter) { typ_BeginFinalize(s_UseCount, counter); }
