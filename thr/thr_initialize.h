#ifndef THR_THR_INITIALIZE_H
#define THR_THR_INITIALIZE_H

#include "typ/plintor_api.h"

// Use-counted start-up and tear-down of the thread facility. The first
// initialise creates thr_GlobalLock. The last finalise destroys the thread
// pool, the calling thread's thr_ThreadId, the registry of per-thread
// finalisers, the pool of numbered locks (the locks themselves stay) and
// thr_GlobalLock, in that order.
PLINTOR_API void thr_initialize(int& counter);
PLINTOR_API void thr_finalize(int& counter);

#endif
