#ifndef UTL_IMPL_UTL_FILEERRORTEXT_H
#define UTL_IMPL_UTL_FILEERRORTEXT_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

// The translated text of a file error: format's %1$s is the call name, %2$s
// the system's text for the errno code and %3$s the file name.
PLINTOR_HIDDEN atr_String utl_FileErrorText(char const* format, int code, cow_String const& name,
                                            cow_String const& call);

#endif
