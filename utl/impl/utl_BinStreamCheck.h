#ifndef UTL_IMPL_UTL_BINSTREAMCHECK_H
#define UTL_IMPL_UTL_BINSTREAMCHECK_H

#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

// What both binary streams share: the descriptor check of their
// constructors, and the runtime library's text of an error number.
PLINTOR_HIDDEN void utl_BinStreamCheckDescriptor(int fd);
PLINTOR_HIDDEN atr_String utl_BinStreamErrorText(int code);

#endif
