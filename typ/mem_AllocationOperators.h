#ifndef TYP_MEM_ALLOCATIONOPERATORS_H
#define TYP_MEM_ALLOCATIONOPERATORS_H

#include <cstddef>

#include "typ/plintor_api.h"
#include "vessik/mem_Alloc.h"

// Class allocation base: objects of derived classes come from the core
// library's allocator.
class PLINTOR_API mem_AllocationOperators {
 public:
  static void* operator new(size_t size);
  static void* operator new[](size_t size);
  static void operator delete(void* p);
  static void operator delete[](void* p);
  static void* operator new(size_t size, void* p);
  static void operator delete(void* p, void* place);
};

// The same over the small-object allocator, for fixed-size cells (holder
// counts, mutexes, shared message texts).
class PLINTOR_API mem_AllocationOperatorsTiny {
 public:
  static void* operator new(size_t size);
  static void* operator new[](size_t size);
  static void operator delete(void* p);
  static void operator delete[](void* p);
  static void* operator new(size_t size, void* p);
  static void operator delete(void* p, void* place);
};

// Global allocation through the core library: new (mem_BuiltIn) T(...).
PLINTOR_API void* operator new(size_t size, mem_BuiltInAlloc);
PLINTOR_API void operator delete(void* p, mem_BuiltInAlloc);

#endif
