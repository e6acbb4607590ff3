#ifndef PLAT_PLAT_SCRUB_H
#define PLAT_PLAT_SCRUB_H

#include <cstddef>

// Zeroes n bytes at p in a way the compiler may not drop, even when the
// memory is about to be released or the object is ending its life (a plain
// store there is dead and may be removed). For secrets and key-dependent
// tables.
void plat_scrubMemory(void* p, size_t n) noexcept;

#endif
