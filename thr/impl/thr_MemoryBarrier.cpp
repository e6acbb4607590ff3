/*
 * Defines three barrier functions with empty bodies, which issue no fence.
 */
#include "thr/thr_MemoryBarrier.h"

void thr_MemoryBarrier() {}

void thr_WriteMemoryBarrier() {}

void thr_ReadMemoryBarrier() {}
