/*
 * Counts users through the typ_UseCount helpers and destroys the debug printer once
 * typ_BeginFinalize returns true.
 */
#include "pnt/pnt_initialize.h"

#include "pnt/pnt_debugPrint.h"
#include "typ/typ_UseCount.h"

static int s_UseCount = 0;

void pnt_initialize(int& counter) { typ_BeginInitialize(s_UseCount, counter); }

void pnt_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  pnt_destroyDebugPrint();
}
