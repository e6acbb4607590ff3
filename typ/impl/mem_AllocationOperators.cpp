/*
 * Routes class-level new and delete to the core library's allocator; the tiny set differs only in
 * where it allocates, since both sets release through mem_Free.
 */
#include "typ/mem_AllocationOperators.h"

void* mem_AllocationOperators::operator new(size_t size) { return mem_OperatorNewThrow(size); }
void* mem_AllocationOperators::operator new[](size_t size) { return mem_OperatorNewThrow(size); }
void mem_AllocationOperators::operator delete(void* p) { mem_Free(p); }
void mem_AllocationOperators::operator delete[](void* p) { mem_Free(p); }
// Hands back the caller's storage. A class that declares its own operator new hides the global
// forms, so without this one placement new of a derived type would not compile.
void* mem_AllocationOperators::operator new(size_t, void* p) { return p; }
// Runs when a constructor started by the placement form throws; the storage stays the caller's, so
// nothing is freed.
void mem_AllocationOperators::operator delete(void*, void*) {}

void* mem_AllocationOperatorsTiny::operator new(size_t size) { return mem_OperatorNewTinyThrow(size); }
void* mem_AllocationOperatorsTiny::operator new[](size_t size) { return mem_OperatorNewTinyThrow(size); }
void mem_AllocationOperatorsTiny::operator delete(void* p) { mem_Free(p); }
void mem_AllocationOperatorsTiny::operator delete[](void* p) { mem_Free(p); }
void* mem_AllocationOperatorsTiny::operator new(size_t, void* p) { return p; }
void mem_AllocationOperatorsTiny::operator delete(void*, void*) {}

void* operator new(size_t size, mem_BuiltInAlloc) { return mem_OperatorNewThrowBuiltin(size); }
// Called only when a constructor run by the placement form above throws.
void operator delete(void* p, mem_BuiltInAlloc) { mem_Free(p); }
