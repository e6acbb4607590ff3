/*
 * Clears memory with explicit_bzero, which compilers do not drop as a dead store.
 */
#include "plat/plat_Scrub.h"

#include <string.h>

void plat_scrubMemory(void* p, size_t n) noexcept {
  if (p && n) explicit_bzero(p, n);
}
