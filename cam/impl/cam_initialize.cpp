#include "cam/cam_initialize.h"

#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

// The facility has nothing to set up; the cache manager's singletons live
// until the process ends, so the tear-down destroys nothing either.
void cam_initialize(int& counter) { typ_BeginInitialize(s_UseCount, counter); }

void cam_finalize(int& counter) { typ_BeginFinalize(s_UseCount, counter); }
