#include "vessik/impl/mem_AllocationFailure.h"

#ifdef PLINTOR_TEST_HOOKS

namespace {

// The allocation that fails first, 0 for none, and the mode in the top bit:
// one word, so that a counting thread never pairs one arming's target with
// another's mode.
constexpr uint64_t kFromThenBit = uint64_t(1) << 63;

std::atomic<uint64_t> s_Target{0};
std::atomic<uint64_t> s_Count{0};

}  // namespace

std::atomic<bool> mem_g_AllocationFailureArmed{false};

bool mem_CountAllocation() {
  uint64_t const target = s_Target.load(std::memory_order_acquire);
  uint64_t const n = s_Count.fetch_add(1, std::memory_order_relaxed) + 1;
  uint64_t const nth = target & ~kFromThenBit;
  if (nth == 0) return false;
  return (target & kFromThenBit) ? n >= nth : n == nth;
}

void mem_TestFailAllocation(uint64_t nth, int mode) {
  mem_g_AllocationFailureArmed.store(false, std::memory_order_relaxed);
  s_Count.store(0, std::memory_order_relaxed);
  uint64_t const target = (nth & ~kFromThenBit) | (mode == mem_TestFailFromThen ? kFromThenBit : 0);
  s_Target.store(target, std::memory_order_release);
  mem_g_AllocationFailureArmed.store(true, std::memory_order_release);
}

void mem_TestDisarmAllocationFailure(void) {
  mem_g_AllocationFailureArmed.store(false, std::memory_order_release);
  s_Target.store(0, std::memory_order_release);
}

uint64_t mem_TestAllocationCount(void) { return s_Count.load(std::memory_order_acquire); }

#endif  // PLINTOR_TEST_HOOKS
