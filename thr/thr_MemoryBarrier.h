#ifndef THR_THR_MEMORYBARRIER_H
#define THR_THR_MEMORYBARRIER_H

#include "typ/plintor_api.h"

// Kept for callers; they do nothing. The library's shared values order
// themselves through atomic accesses.
PLINTOR_API void thr_MemoryBarrier();
PLINTOR_API void thr_WriteMemoryBarrier();
PLINTOR_API void thr_ReadMemoryBarrier();

#endif
