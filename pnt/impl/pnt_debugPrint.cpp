/*
 * Keeps one lazily made printer behind a static pointer.
 */
#include "pnt/pnt_debugPrint.h"

#include "vessik/aio_cerr.h"

// Constant-initialised: nothing runs at load time.
static pnt_PrettyPrint* s_DebugPrint = nullptr;

pnt_PrettyPrint& pnt_debugPrint() {
  if (!s_DebugPrint) s_DebugPrint = new pnt_PrettyPrint(aio_cerr, 78, 2);
  return *s_DebugPrint;
}

void pnt_destroyDebugPrint() {
  delete s_DebugPrint;
  // Null again, so a later pnt_debugPrint creates afresh and a repeated destroy deletes nothing.
  s_DebugPrint = nullptr;
}
