#include "vessik/mem_Alloc.h"

#include <cstdlib>
#include <new>

#include "vessik/impl/mem_AllocationFailure.h"

namespace {

// Whether the test seam fails this allocation; no check at all without it.
inline bool InjectedFailure() {
#ifdef PLINTOR_TEST_HOOKS
  return mem_AllocationIsToFail();
#else
  return false;
#endif
}

// malloc(0) may return null; a zero-byte request still gets a unique block.
void* allocate(size_t size) { return InjectedFailure() ? nullptr : std::malloc(size ? size : 1); }

void* allocateOrThrow(size_t size) {
  void* p = allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* mem_Malloc(size_t size) { return allocate(size); }

void* mem_Realloc(void* p, size_t size) { return InjectedFailure() ? nullptr : std::realloc(p, size ? size : 1); }

void mem_Free(void* p) { std::free(p); }

void* mem_OperatorNewThrow(size_t size) { return allocateOrThrow(size); }

void* mem_OperatorNewTinyThrow(size_t size) { return allocateOrThrow(size); }

void* mem_OperatorNewThrowBuiltin(size_t size) { return allocateOrThrow(size); }

// The stand-in keeps no pools, so a block moving to or from a cache's free
// list needs no book-keeping.
void mem_Acquire(void*) {}

void mem_Release(void*) {}

void mem_formalize() {}
