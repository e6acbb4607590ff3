/*
 * Drives the memory manager through an adopted schedule and through spot phases, and checks which
 * pools may start in which phase, with which alternative and capacity. Define builds the common
 * plan, AdoptPlan hands it to the manager, and Running tells whether a phase is active by trying
 * to start a probe pool in it. A planned pool is found through the phases begun so far, so the
 * order of BeginPhase, Startup, Shutdown and EndPhase decides what each call returns. A refused
 * start shows as a null pointer.
 */
#include <gtest/gtest.h>

#include "manager_fixture.h"
#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_LargeBlockPoolFactory.h"
#include "mrm/mrm_Pool.h"
#include "mrm/mrm_PoolFactory.h"
#include "mrm/mrm_Schedule.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "mrm/mrm_test.h"
#include "schedule_text.h"

namespace {

mrm_TestLabel const a(1, 0, 0);
mrm_TestLabel const b(2, 0, 0);
mrm_TestLabel const r(3, 0, 0);
mrm_TestLabel const s(4, 0, 0);
mrm_TestLabel const inner(9, 0, 0);
mrm_StepPhaseLabel const step1(1);
mrm_StepPhaseLabel const step2(2);

class ManagerPhases : public ManagerTest {
 protected:
  // Pool r in the root; step 1 plans a (two alternatives, milestone 0 picks
  // the second) and the small-block pool s; step 2 plans b. Inside step 1 a
  // phase declares a again.
  static void Define(mrm_Schedule& schedule) {
    schedule.NameMilestone(0, "big");
    // The choice has to precede the pools: a phase accepts alternative 1 of a pool only once a
    // milestone has named it.
    schedule.DefMilestone(0, a, 1);
    schedule.AddLargeBlockPool(r, Hi(1 << 20), 0);
    schedule.BeginPhase(step1);
    schedule.AddLargeBlockPool(a, Hi(1 << 20), 0);
    schedule.AddLargeBlockPool(a, Hi(1 << 21), 1);
    schedule.AddPool(s, mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 1000000), 0);
    schedule.BeginPhase(inner);
    // This a has a single alternative with a hi of 65536, far below the 1048576 and 2097152 of the
    // enclosing step, so a mix-up of the two declarations shows in the alternative number and the
    // capacity.
    schedule.AddLargeBlockPool(a, Hi(1 << 16), 0);
    schedule.EndPhase();
    schedule.EndPhase();
    schedule.BeginPhase(step2);
    schedule.AddLargeBlockPool(b, Hi(3 << 20), 0);
    schedule.EndPhase();
  }

  // Adopts an analysed and finalised schedule; the handle is gone after.
  void AdoptPlan(bool analyse = true) {
    mrm_Schedule schedule;
    Define(schedule);
    // Finalize has an effect only after Analyze has recorded a need for milestone 0. With analyse
    // false both are left out and the choice of alternative 1 is never applied.
    if (analyse) {
      schedule.Analyze();
      schedule.Finalize(0);
    }
    Manager().Adopt(schedule);
  }

  static bool Running(mrm_Label const& phase) {
    // SpotStartup returns null when the phase is not running, but also when the pool is already
    // active. Label 77 is used by no other pool here, and the probe is shut down at once, so a
    // null result can only mean the phase. Shutdown takes the null pointer of a failed probe too.
    mrm_LargeBlockPool* probe = mrm_LargeBlockPoolFactory::SpotStartup(mrm_TestLabel(77, 0, 0), phase, mrm_Capacity());
    mrm_LargeBlockPoolFactory::Shutdown(probe);
    return probe != nullptr;
  }
};

TEST_F(ManagerPhases, StartsWithTheJobPhaseAndZeroConsumption) {
  EXPECT_TRUE(Manager().ConstGetJobConsumption().IsZero());
  // The job phase runs without any BeginPhase, which is why spot pools can be started in it at
  // once.
  EXPECT_TRUE(Running(mrm_JobPhaseLabel()));
  EXPECT_FALSE(Running(step1));
}

TEST_F(ManagerPhases, AdoptedPlanIsFollowedStepByStep) {
  AdoptPlan();
  Manager().BeginPhase(step1);
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(b), nullptr);  // planned for the other step
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(r), nullptr);  // the root is never entered
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(s), nullptr);  // a small-block pool use
  // Finalize at milestone 0 picked alternative 1, hence the hi of 1 << 21 = 2097152 instead of 1
  // << 20.
  mrm_LargeBlockPool* pa = mrm_LargeBlockPoolFactory::Startup(a);
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->GetAltNumber(), 1);
  EXPECT_EQ(mrm_GetCapacity(*pa), Hi(1 << 21));
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(a), nullptr);  // active
  EXPECT_EQ(&mrm_LargeBlockPoolFactory::GetPool(a), pa);
  // A small-block pool of the plan starts through its own factory; the large-block factory refused
  // the same label above. The alternative number is read from the provider beneath it.
  mrm_Pool* ps = mrm_PoolFactory::Startup(s);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->ConstGetProvider()->GetAltNumber(), 0);
  EXPECT_EQ(mrm_GetCapacity(*ps), mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 1000000));
  mrm_PoolFactory::Shutdown(ps);
  mrm_LargeBlockPoolFactory::Shutdown(pa);
  Manager().EndPhase(step1);
  EXPECT_FALSE(Running(step1));

  // The second step entered is the second top-level phase, whatever its number.
  mrm_StepPhaseLabel const seven(7);
  // Top-level phases are matched by position, not by label: seven gets the plan of step2, so b
  // starts with 3 << 20 = 3145728 and a is refused.
  Manager().BeginPhase(seven);
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(a), nullptr);
  mrm_LargeBlockPool* pb = mrm_LargeBlockPoolFactory::Startup(b);
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->GetAltNumber(), 0);
  EXPECT_EQ(mrm_GetCapacity(*pb), Hi(3 << 20));
  mrm_LargeBlockPoolFactory::Shutdown(pb);
  Manager().EndPhase(seven);
  EXPECT_FALSE(Running(seven));

  // No third step; after the reset the first step comes again.
  Manager().BeginPhase(mrm_StepPhaseLabel(3));
  EXPECT_FALSE(Running(mrm_StepPhaseLabel(3)));
  Manager().TestResetSchedule();
  Manager().BeginPhase(step1);
  // The start returns the pointer from the first pass, so the pool object outlives its shutdown,
  // the end of its step and the reset.
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(a), pa);  // re-armed
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(b), nullptr);
}

// If ending the inner phase dropped a, the start would return null; if the inner declaration
// replaced the outer one, the alternative would be 0.
TEST_F(ManagerPhases, InnerPhaseDeclaringAnOuterPoolKeepsTheOuterPlan) {
  AdoptPlan();
  Manager().BeginPhase(step1);
  Manager().BeginPhase(inner);
  Manager().EndPhase(inner);
  mrm_LargeBlockPool* pa = mrm_LargeBlockPoolFactory::Startup(a);
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->GetAltNumber(), 1);
}

TEST_F(ManagerPhases, UnexpectedAndOutOfOrderPhasesChangeNothing) {
  AdoptPlan();
  // The refused phase must not use up a step: a is planned for the first step only, so its start
  // further down shows that step1 still came first.
  Manager().BeginPhase(inner);  // not a step
  EXPECT_FALSE(Running(inner));
  Manager().EndPhase(inner);
  Manager().BeginPhase(step1);
  Manager().BeginPhase(inner);
  // Phases end from the inside out. The call is ignored while inner is open, and the same call
  // succeeds once inner has ended.
  Manager().EndPhase(step1);  // not the innermost scheduled phase
  EXPECT_TRUE(Running(step1));
  EXPECT_NE(mrm_LargeBlockPoolFactory::Startup(a), nullptr);
  Manager().EndPhase(inner);
  Manager().EndPhase(step1);
  EXPECT_FALSE(Running(step1));
}

TEST_F(ManagerPhases, SpotPhasesAndAbsentSchedule) {
  // BeginPhase follows a plan and starts nothing without one; SpotBeginPhase below needs no plan.
  Manager().BeginPhase(step1);  // no schedule
  EXPECT_FALSE(Running(step1));
  Manager().TestResetSchedule();
  Manager().SpotBeginPhase(inner);
  // Spot phases are not counted: two begins are undone by one EndPhase.
  Manager().SpotBeginPhase(inner);
  EXPECT_TRUE(Running(inner));
  Manager().EndPhase(inner);
  EXPECT_FALSE(Running(inner));
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(a), nullptr);
}

// Milestone 0 names alternative 1 for a, but the choice takes effect only through analysis and
// finalisation, so a starts with alternative 0 and 1 << 20 = 1048576.
TEST_F(ManagerPhases, PlanWithoutAnalysisStartsAtTheFirstAlternative) {
  AdoptPlan(false);
  Manager().BeginPhase(step1);
  mrm_LargeBlockPool* pa = mrm_LargeBlockPoolFactory::Startup(a);
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->GetAltNumber(), 0);
  EXPECT_EQ(mrm_GetCapacity(*pa), Hi(1 << 20));
}

TEST_F(ManagerPhases, SecondAdoptionReplacesThePlan) {
  mrm_Schedule first;
  Define(first);
  Manager().Adopt(first);
  Manager().BeginPhase(step1);
  mrm_Schedule second;
  second.BeginPhase(step1);
  second.AddLargeBlockPool(b, Hi(1 << 16), 0);
  second.EndPhase();
  // The plan changes while step1 is running. From here on a cannot be started, although the step
  // that planned it has not ended.
  Manager().Adopt(second);
  Manager().Adopt(second);  // adopted already: ignored
  EXPECT_EQ(mrm_LargeBlockPoolFactory::Startup(a), nullptr);
  // The step begun through the first plan ends as a spot phase.
  Manager().EndPhase(step1);
  EXPECT_FALSE(Running(step1));
  // The new plan is followed from its own first step, whatever was begun under the old one.
  Manager().BeginPhase(step1);
  EXPECT_NE(mrm_LargeBlockPoolFactory::Startup(b), nullptr);
}

TEST_F(ManagerPhases, SpotPoolsRestartAsTheSameObject) {
  mrm_LargeBlockPool* pool = mrm_LargeBlockPoolFactory::SpotStartup(a, mrm_JobPhaseLabel(), Hi(100));
  ASSERT_NE(pool, nullptr);
  // A pool started outside any plan has no alternative, which the number -1 shows.
  EXPECT_EQ(pool->GetAltNumber(), -1);
  EXPECT_EQ(mrm_LargeBlockPoolFactory::SpotStartup(a, mrm_JobPhaseLabel(), Hi(100)), nullptr);
  pool->Acquire(pool->Declare(1));
  mrm_LargeBlockPoolFactory::Shutdown(pool);
  // A second shutdown and a null pointer are both accepted and change nothing; the block acquired
  // above stays pinned and counted.
  mrm_LargeBlockPoolFactory::Shutdown(pool);
  mrm_LargeBlockPoolFactory::Shutdown(nullptr);
  EXPECT_EQ(mrm_GetConsumption(*pool).m_PinnedBlockCount, 1);
  Manager().SpotBeginPhase(inner);
  // The restart names another phase and capacity. The object and its pinned block carry over,
  // while the hi of 100 gives way to 200.
  EXPECT_EQ(mrm_LargeBlockPoolFactory::SpotStartup(a, inner, Hi(200)), pool);
  EXPECT_EQ(mrm_GetCapacity(*pool), Hi(200));
  EXPECT_EQ(mrm_GetConsumption(*pool).m_PinnedBlockCount, 1);
  EXPECT_EQ(mrm_LargeBlockPoolFactory::SpotStartup(b, step1, Hi(1)), nullptr);  // phase not running
}

using ManagerPhasesDeathTest = ManagerPhases;

// GetPool has no null result to report a missing pool, unlike Startup. GoogleTest runs suites
// whose names end in DeathTest before the others.
TEST_F(ManagerPhasesDeathTest, GetPoolOfNoActivePoolEndsTheProcess) {
  EXPECT_DEATH(mrm_LargeBlockPoolFactory::GetPool(a), "");
}

TEST(ManagerGreeting, WritesTwoLines) {
  ::testing::internal::CaptureStderr();
  // Capturing has to begin before the call, and the whole output is compared, so an extra line
  // fails the test as well.
  EXPECT_EQ(mrm_test(0, nullptr), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Hello world\nThe label is mrm_JobPhase\n");
}

}  // namespace
