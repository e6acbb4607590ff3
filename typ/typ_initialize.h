#ifndef TYP_TYP_INITIALIZE_H
#define TYP_TYP_INITIALIZE_H

#include "typ/plintor_api.h"

// Sets up the type-code slot table and the debug facility names; the tear-down
// frees the slot table and keeps names and levels.
PLINTOR_API void typ_initialize(int& counter);
PLINTOR_API void typ_finalize(int& counter);

#endif
