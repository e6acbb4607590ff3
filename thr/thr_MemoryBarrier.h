#ifndef THR_THR_MEMORYBARRIER_H
#define THR_THR_MEMORYBARRIER_H

#include "typ/plintor_api.h"

// Memory fences: full, release (writes before it stay before it) and acquire
// (reads after it stay after it).
PLINTOR_API void thr_MemoryBarrier();
PLINTOR_API void thr_WriteMemoryBarrier();
PLINTOR_API void thr_ReadMemoryBarrier();

#endif
