#include "thr/thr_MemoryBarrier.h"

#include <atomic>

void thr_MemoryBarrier() { std::atomic_thread_fence(std::memory_order_seq_cst); }

void thr_WriteMemoryBarrier() { std::atomic_thread_fence(std::memory_order_release); }

void thr_ReadMemoryBarrier() { std::atomic_thread_fence(std::memory_order_acquire); }
