#ifndef PNT_PNT_DEBUGPRINT_H
#define PNT_PNT_DEBUGPRINT_H

#include "pnt/pnt_PrettyPrint.h"
#include "typ/plintor_api.h"

// The process-wide debug printer on aio_cerr, width 78, indent 2. It is
// created by the first call and destroyed by the last pnt_finalize, after
// which the next call creates a new one.
//
// It has no lock, neither around its creation nor around its use: callers
// that may print from more than one thread serialise their use of it (and
// their first call) themselves.
PLINTOR_API pnt_PrettyPrint& pnt_debugPrint();

// Destroys the debug printer if it exists, dropping its pending text.
// Called by pnt_finalize.
void pnt_destroyDebugPrint();

#endif
