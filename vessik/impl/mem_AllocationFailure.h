#ifndef VESSIK_IMPL_MEM_ALLOCATIONFAILURE_H
#define VESSIK_IMPL_MEM_ALLOCATIONFAILURE_H

// Test seam of the core allocator: makes mem_Malloc, mem_Realloc and the
// throwing operator new variants fail on demand, so that tests can walk an
// operation through a failure at each of its allocations. It exists only in
// builds configured with PLINTOR_TEST_HOOKS (on when the tests are built);
// this header is private and never installed, and without the option the
// allocator has no check and the library exports none of these functions.

#ifdef PLINTOR_TEST_HOOKS

#include <atomic>
#include <cstdint>

#include "vessik/vessik_api.h"

extern "C" {

// Which allocations fail once the counted one is reached.
enum mem_TestFailureMode {
  mem_TestFailOnlyThat = 0,  // that one alone; the later ones succeed
  mem_TestFailFromThen = 1,  // that one and every one after it
};

// Restarts the count and arms the seam: the nth allocation from now fails
// (nth >= 1), as do the later ones in mem_TestFailFromThen mode; nth 0 only
// counts. Allocations are counted across all threads. A failing mem_Malloc
// or mem_Realloc returns null (the old block kept); a throwing variant
// throws std::bad_alloc.
VESSIK_API void mem_TestFailAllocation(uint64_t nth, int mode);
// Stops counting and failing; the count stays readable.
VESSIK_API void mem_TestDisarmAllocationFailure(void);
// Allocations attempted between the last arming and now (or the disarming),
// the failed ones included.
VESSIK_API uint64_t mem_TestAllocationCount(void);

}  // extern "C"

#ifdef VESSIK_BUILDING
// Set while the seam is armed.
extern std::atomic<bool> mem_g_AllocationFailureArmed;
// Counts an allocation of an armed seam; true when it is to fail.
bool mem_CountAllocation();

// Whether the allocation about to be made is to fail: a single relaxed
// load while the seam is disarmed.
inline bool mem_AllocationIsToFail() {
  return mem_g_AllocationFailureArmed.load(std::memory_order_relaxed) && mem_CountAllocation();
}
#endif

#endif  // PLINTOR_TEST_HOOKS

#endif
