#include "rgx/rgx_initialize.h"

#include "rgx/rgx_ReCompileCache.h"
#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

// The calling thread's compile cache is made now rather than on its first
// match; other threads make their own on first use.
void rgx_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  thr_ThreadSingleton<rgx_ReCompileCache>::Instance();
}

// Only the calling thread's cache goes; each other thread finalises its own.
void rgx_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize();
}
