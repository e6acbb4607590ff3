#ifndef CLS_CLS_INITIALIZE_H
#define CLS_CLS_INITIALIZE_H

#include "typ/plintor_api.h"

// The facility's use-counted start-up pair: only the first initialise and the
// last finalise do work, each moving the caller's counter by one.
PLINTOR_API void cls_initialize(int& counter);
PLINTOR_API void cls_finalize(int& counter);

#endif
