#include "utl/utl_initialize.h"

#include "typ/typ_UseCount.h"
#include "utl/utl_CommandLine.h"
#include "utl/utl_HostQueries.h"
#include "utl/utl_IOTracker_Container.h"
#include "utl/utl_Version.h"

static int s_UseCount = 0;

void utl_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  utl_InitializeWinsock();
}

void utl_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  omi_SingletonBase<utl_Version>::Finalize();
  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  // The socket library needs no clean-up on Linux (utl_InitializeWinsock
  // starts nothing).
  // Last: the tracker's task may still use the pool and the store is no
  // longer read.
  thr_GlobalSingletonBase<utl_IOTracker_Container>::Finalize();
}
