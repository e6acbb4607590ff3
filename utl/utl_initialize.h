#ifndef UTL_UTL_INITIALIZE_H
#define UTL_UTL_INITIALIZE_H

#include "typ/plintor_api.h"

// The facility's use-counted start-up pair: only the first initialise and the
// last finalise do work, each moving the caller's counter by one.
PLINTOR_API void utl_initialize(int& counter);
PLINTOR_API void utl_finalize(int& counter);

#endif
