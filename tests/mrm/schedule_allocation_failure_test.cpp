/*
 * Lets the allocations inside schedule calls fail one after another and checks that a failed call
 * leaves the schedule's report as it was. FailEachAllocation gets the call under test and a check
 * of the state after a failure, and returns how many failures there were. The tests exist only in
 * builds that define PLINTOR_TEST_HOOKS.
 */
#include <gtest/gtest.h>

#ifdef PLINTOR_TEST_HOOKS

#include <functional>
#include <string>

#include "allocation_failure.h"
#include "mrm/mrm_Schedule.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "schedule_text.h"

namespace {

mrm_TestLabel const p(1, 0, 0);
mrm_TestLabel const q(2, 0, 0);

// A schedule with a milestone, a step with one pool and an open step.
void Define(mrm_Schedule& s) {
  s.NameMilestone(0, "m");
  s.DefMilestone(0, p, 1);
  s.BeginPhase(mrm_StepPhaseLabel(1));
  s.AddLargeBlockPool(p, Hi(10), 0);
  s.EndPhase();
  // Step 2 stays open so that the pools and the phase of the cases land in it. There p can be
  // declared anew, because its first declaration belongs to step 1.
  s.BeginPhase(mrm_StepPhaseLabel(2));
}

// Each definition either completes or, when an allocation fails, leaves the
// schedule as its report shows it before.
TEST(ScheduleAllocationFailure, FailedDefinitionsChangeNothing) {
  struct Case {
    char const* what;
    std::function<void(mrm_Schedule&)> define;
  } const cases[] = {
      {"a phase", [](mrm_Schedule& s) { s.BeginPhase(mrm_TestLabel(9, 9, 9)); }},
      {"a new large-block pool", [](mrm_Schedule& s) { s.AddLargeBlockPool(p, Hi(10), 0); }},
      {"a new small-block pool", [](mrm_Schedule& s) { s.AddPool(q, mrm_SmallBlockCapacity().SetOverheadMin(1), 0); }},
      {"a milestone", [](mrm_Schedule& s) { s.NameMilestone(1, "another name"); }},
      {"a milestone's choice", [](mrm_Schedule& s) { s.DefMilestone(0, q, 3); }},
  };
  for (Case const& c : cases) {
    mrm_Schedule s;
    Define(s);
    std::string const before = PrintedSchedule(s);
    // The call is repeated on the same schedule, so anything left behind by a failed attempt would
    // show in the next comparison.
    AllocationFailureWalk const walk =
        FailEachAllocation([&] { c.define(s); }, [&] { EXPECT_EQ(PrintedSchedule(s), before) << c.what; });
    // Without at least one failure the check above would have proved nothing; the changed report
    // then shows that the definition went through in the end.
    EXPECT_GE(walk.failures, 1) << c.what;
    EXPECT_NE(PrintedSchedule(s), before) << c.what;
  }
}

TEST(ScheduleAllocationFailure, FailedCopyOfAMilestoneChangesNothing) {
  mrm_Schedule s;
  Define(s);
  s.NameMilestone(1, "copy");
  std::string const before = PrintedSchedule(s);
  AllocationFailureWalk const walk =
      FailEachAllocation([&] { s.DefHigherMilestone(1, 0); }, [&] { EXPECT_EQ(PrintedSchedule(s), before); });
  EXPECT_GE(walk.failures, 1);
  EXPECT_NE(PrintedSchedule(s).find("(Copied from milestone 0  )"), std::string::npos);
}

TEST(ScheduleAllocationFailure, FailedConstructionLeaksNothing) {
  // A failed constructor leaves no schedule to compare, hence the empty check.
  AllocationFailureWalk const walk = FailEachAllocation([] { mrm_Schedule s; }, [] {});
  EXPECT_GE(walk.failures, 1);
}

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
