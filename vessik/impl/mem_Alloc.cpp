#include "vessik/mem_Alloc.h"

#include <cstdlib>
#include <new>

namespace {

// malloc(0) may return null; a zero-byte request still gets a unique block.
void* allocateOrThrow(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* mem_Malloc(size_t size) { return std::malloc(size ? size : 1); }

void* mem_Realloc(void* p, size_t size) { return std::realloc(p, size ? size : 1); }

void mem_Free(void* p) { std::free(p); }

void* mem_OperatorNewThrow(size_t size) { return allocateOrThrow(size); }

void* mem_OperatorNewTinyThrow(size_t size) { return allocateOrThrow(size); }

void* mem_OperatorNewThrowBuiltin(size_t size) { return allocateOrThrow(size); }

// The stand-in keeps no pools, so a block moving to or from a cache's free
// list needs no book-keeping.
void mem_Acquire(void*) {}

void mem_Release(void*) {}

void mem_formalize() {}
