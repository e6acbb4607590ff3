#ifndef PDC_PDC_INITIALIZE_H
#define PDC_PDC_INITIALIZE_H

#include "typ/plintor_api.h"

// The facility's use-counted start-up pair: only the first initialise and the
// last finalise do work, each moving the caller's counter by one.
PLINTOR_API void pdc_initialize(int& counter);
PLINTOR_API void pdc_finalize(int& counter);

#endif
