/*
 * Runs an operation again and again with a later allocation failing each time, and reports through
 * gtest a run that ends in the wrong way. Each run has its own guard scope, and its result is
 * judged after that scope has disarmed the seam. Counting uses the same guard with nothing set to
 * fail.
 */
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <new>

namespace {

// Far above what any tested operation allocates: a walk that gets here
// never completes.
constexpr uint64_t kMostAllocations = 1000000;

// Failures (and skips) the running test has reported so far.
int ReportedParts() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

}  // namespace

AllocationFailureWalk FailEachAllocation(std::function<void()> const& operation, std::function<void()> const& unchanged,
                                         int mode) {
  AllocationFailureWalk walk{0, 0};
  for (uint64_t nth = 1; nth <= kMostAllocations; ++nth) {
    bool threw = false;
    uint64_t count = 0;
    {
      ScopedAllocationFailure failure(nth, mode);
      try {
        operation();
      } catch (std::bad_alloc const&) {
        threw = true;
      } catch (...) {
        count = failure.Count();
        ADD_FAILURE() << "allocation " << nth << " failed and something other than std::bad_alloc was thrown";
        return walk;
      }
      count = failure.Count();
    }
    if (!threw) {
      // An operation with three allocations throws in runs 1 to 3; run 4 counts 3, below 4, and
      // ends the walk with 3 failures and 3 allocations.
      if (count >= nth) ADD_FAILURE() << "allocation " << nth << " failed and the operation completed";
      walk.allocations = count;
      return walk;
    }
    if (count < nth) {
      ADD_FAILURE() << "std::bad_alloc before allocation " << nth << " was reached";
      return walk;
    }
    ++walk.failures;
    // A failed EXPECT does not throw, so the growth of this number is what tells that unchanged()
    // found something.
    int const reported = ReportedParts();
    unchanged();
    if (ReportedParts() != reported) {
      ADD_FAILURE() << "after allocation " << nth << " failed";
      return walk;
    }
  }
  ADD_FAILURE() << "the operation still allocates after " << kMostAllocations << " allocations";
  return walk;
}

uint64_t CountAllocations(std::function<void()> const& operation) {
  ScopedAllocationFailure counting(0);
  operation();
  return counting.Count();
}

#endif  // PLINTOR_TEST_HOOKS
