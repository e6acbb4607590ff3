#include "uti/uti_initialize.h"

#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

// Nothing to set up or tear down yet beyond the count.
void uti_initialize(int& counter) { typ_BeginInitialize(s_UseCount, counter); }

void uti_finalize(int& counter) { typ_BeginFinalize(s_UseCount, counter); }

void uti_formalize() {}
