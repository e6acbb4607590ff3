#ifndef TESTS_SUPPORT_ALLOCATION_FAILURE_H
#define TESTS_SUPPORT_ALLOCATION_FAILURE_H

// Walks an operation through a failure at each of its allocations, through
// the core allocator's test seam (built with PLINTOR_TEST_HOOKS).

#ifdef PLINTOR_TEST_HOOKS

#include <cstdint>
#include <functional>

#include "vessik/impl/mem_AllocationFailure.h"

// Arms the seam for the guard's lifetime: the nth allocation from now fails
// (0: none, only counted).
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(uint64_t nth, int mode = mem_TestFailFromThen) { mem_TestFailAllocation(nth, mode); }
  ~ScopedAllocationFailure() { mem_TestDisarmAllocationFailure(); }
  ScopedAllocationFailure(ScopedAllocationFailure const&) = delete;
  ScopedAllocationFailure& operator=(ScopedAllocationFailure const&) = delete;

  // Allocations counted since the guard armed the seam.
  uint64_t Count() const { return mem_TestAllocationCount(); }
};

struct AllocationFailureWalk {
  int failures;          // runs that reached their failure and threw std::bad_alloc
  uint64_t allocations;  // allocations of the run that completed
};

// Runs operation with its 1st, 2nd, ... allocation failing (in the mode
// given) until a run completes without reaching the failure. A run that
// reaches it must throw std::bad_alloc; unchanged() then checks, with the
// seam disarmed, that the state is as before the run. Anything else (another
// exception, a run that reaches the failure and completes) fails the test,
// as does a failed check, and ends the walk. The completed run's effect is
// the caller's to check.
AllocationFailureWalk FailEachAllocation(std::function<void()> const& operation, std::function<void()> const& unchanged,
                                         int mode = mem_TestFailFromThen);

// The number of allocations operation makes, none failing.
uint64_t CountAllocations(std::function<void()> const& operation);

#endif  // PLINTOR_TEST_HOOKS

#endif
