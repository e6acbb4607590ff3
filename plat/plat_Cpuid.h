#ifndef PLAT_PLAT_CPUID_H
#define PLAT_PLAT_CPUID_H

#include <cstdint>

// The processor identification instruction. On processors without it
// (anything but x86 and x86-64) every leaf reads as unsupported.

// The EAX, EBX, ECX and EDX results of a leaf (sub-leaf 0) into regs; false,
// with regs zeroed, when the processor does not have the leaf.
bool plat_cpuid(uint32_t leaf, uint32_t regs[4]);

#endif
