#ifndef VESSIK_UTI_VESSIK_H
#define VESSIK_UTI_VESSIK_H

#include "vessik/vessik_api.h"

// The core library's start-up pair. Use-counted: only the first initialise and
// the last finalise do work, and each moves the caller's counter by one.
VESSIK_API void UTI_Vessik_initialize(int& counter);
VESSIK_API void UTI_Vessik_finalize(int& counter);

#endif
