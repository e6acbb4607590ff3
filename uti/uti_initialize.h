#ifndef UTI_UTI_INITIALIZE_H
#define UTI_UTI_INITIALIZE_H

#include "typ/plintor_api.h"

// The facility's use-counted start-up pair: only the first initialise and the
// last finalise do work, each moving the caller's counter by one.
PLINTOR_API void uti_initialize(int& counter);
PLINTOR_API void uti_finalize(int& counter);

// Does nothing; may be called at any time.
PLINTOR_API void uti_formalize();

#endif
