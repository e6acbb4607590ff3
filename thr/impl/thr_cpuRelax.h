#ifndef THR_IMPL_THR_CPURELAX_H
#define THR_IMPL_THR_CPURELAX_H

// One turn of a spin-wait loop: tells the processor that the thread spins.
inline void thr_cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

#endif
