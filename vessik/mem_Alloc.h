#ifndef VESSIK_MEM_ALLOC_H
#define VESSIK_MEM_ALLOC_H

#include <cstddef>

#include "vessik/vessik_api.h"

// The core library's allocator. Every block, whichever call allocated it,
// is released with mem_Free.

// Null when out of memory.
VESSIK_API void* mem_Malloc(size_t size);
// Null when out of memory; the old block is then left as it was.
VESSIK_API void* mem_Realloc(void* p, size_t size);
// Null is accepted and ignored.
VESSIK_API void mem_Free(void* p);

// Throwing variants: they return usable memory or throw std::bad_alloc.
VESSIK_API void* mem_OperatorNewThrow(size_t size);
VESSIK_API void* mem_OperatorNewTinyThrow(size_t size);
VESSIK_API void* mem_OperatorNewThrowBuiltin(size_t size);

// Told when a cached block leaves (Acquire) or joins (Release) a free list.
VESSIK_API void mem_Acquire(void* p);
VESSIK_API void mem_Release(void* p);

// Called once when the library's type facility starts.
VESSIK_API void mem_formalize();

// Tag of the global operator new that allocates through
// mem_OperatorNewThrowBuiltin.
enum mem_BuiltInAlloc { mem_BuiltIn };

#endif
