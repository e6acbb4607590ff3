/*
 * Checks which definitions a schedule accepts and how it prints them. Most cases are rows of a
 * table: a function defines a schedule, and the printed report is compared with the expected
 * milestone and tree text. The schedules are never analysed, so the report shows the bare
 * declarations, and a refused call shows only by what is absent. Phases and pools depend on the
 * calls before them, above all on which phase is open and which alternatives a milestone has
 * named.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mrm/mrm_Schedule.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "schedule_text.h"

namespace {

mrm_TestLabel const p(1, 0, 0);
mrm_TestLabel const q(2, 0, 0);
mrm_TestLabel const inner(9, 9, 9);
mrm_StepPhaseLabel const step1(1);

// Each row defines a schedule, breaking one rule, and shows through the
// report what was kept.
TEST(ScheduleDefinition, RefusedDefinitionsLeaveTheRest) {
  struct Case {
    char const* what;
    std::function<void(mrm_Schedule&)> define;
    char const* milestones;
    char const* tree;
  } const cases[] = {
      {"a top-level phase that is not a step; its end closes nothing",
       [](mrm_Schedule& s) {
         // The phase is never opened, so p goes to the root, and both EndPhase calls find nothing
         // to close.
         s.BeginPhase(inner);
         s.AddLargeBlockPool(p, Hi(10), 0);
         s.EndPhase();
         s.EndPhase();
       },
       "",
       "    Phase: mrm_JobPhase\n"
       "            mrm_Test/1/0/0   Lo=0   Hi=10\n"},
      {"a sibling's label below the root; the end closes the parent",
       [](mrm_Schedule& s) {
         s.BeginPhase(step1);
         s.BeginPhase(inner);
         s.EndPhase();
         // The second inner is refused and step1 stays the open phase: p lands there, the next
         // EndPhase closes step1, and q ends up in the root.
         s.BeginPhase(inner);
         s.AddLargeBlockPool(p, Hi(10), 0);
         s.EndPhase();
         s.AddLargeBlockPool(q, Hi(5), 0);
       },
       "",
       "    Phase: mrm_JobPhase\n"
       "            mrm_Test/2/0/0   Lo=0   Hi=5\n"
       "        Phase: mrm_Step/1\n"
       "                mrm_Test/1/0/0   Lo=0   Hi=10\n"
       "            Phase: mrm_Test/9/9/9\n"},
      {"two top-level steps may carry equal labels",
       [](mrm_Schedule& s) {
         // Unlike inner phases, top-level steps are told apart by their order, so both are kept.
         s.BeginPhase(step1);
         s.EndPhase();
         s.BeginPhase(step1);
         s.EndPhase();
       },
       "",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "        Phase: mrm_Step/1\n"},
      {"the label of an enclosing open phase",
       [](mrm_Schedule& s) {
         s.BeginPhase(step1);
         s.BeginPhase(inner);
         // Neither repeated label opens a phase, whether it belongs to the parent or to the open
         // phase itself, so p goes to the inner phase already open.
         s.BeginPhase(step1);
         s.BeginPhase(inner);
         s.AddLargeBlockPool(p, Hi(10), 0);
       },
       "",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "            Phase: mrm_Test/9/9/9\n"
       "                    mrm_Test/1/0/0   Lo=0   Hi=10\n"},
      {"alternative 1 before a milestone names it",
       [](mrm_Schedule& s) {
         s.BeginPhase(step1);
         s.AddLargeBlockPool(p, Hi(10), 0);
         s.AddLargeBlockPool(p, Hi(20), 1);
       },
       "",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "                mrm_Test/1/0/0   Lo=0   Hi=10\n"},
      {"alternatives 0 then 1 once a milestone names 1; 1 before 0 is refused",
       [](mrm_Schedule& s) {
         s.NameMilestone(0, "m");
         s.DefMilestone(0, p, 1);
         s.BeginPhase(step1);
         // Refused, since alternative 0 is not there yet. The same call succeeds after it, and the
         // last one, with a hi of 30, comes too late because alternative 1 is already taken.
         s.AddLargeBlockPool(p, Hi(20, 2), 1);
         s.AddLargeBlockPool(p, Hi(10, 1), 0);
         s.AddLargeBlockPool(p, Hi(20, 2), 1);
         s.AddLargeBlockPool(p, Hi(30, 3), 1);
       },
       "\n    Milestone Number 0  Tag=m\n       mrm_Test/1/0/0--> alt 1\n\n",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "                mrm_Test/1/0/0   Lo=1   Hi=10\n"
       "                mrm_Test/1/0/0   Lo=2   Hi=20   Alt=1\n"},
      {"an alternative whose hi is below the one before",
       [](mrm_Schedule& s) {
         s.NameMilestone(0, "m");
         s.DefMilestone(0, p, 2);
         s.BeginPhase(step1);
         s.AddLargeBlockPool(p, Hi(10), 0);
         // A hi of 9 after 10 is refused and leaves the place of alternative 1 free; the equal hi
         // of 10 is then accepted.
         s.AddLargeBlockPool(p, Hi(9), 1);
         s.AddLargeBlockPool(p, Hi(10), 1);
       },
       "\n    Milestone Number 0  Tag=m\n       mrm_Test/1/0/0--> alt 2\n\n",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "                mrm_Test/1/0/0   Lo=0   Hi=10\n"
       "                mrm_Test/1/0/0   Lo=0   Hi=10   Alt=1\n"},
      {"a small-block alternative stated below the one before",
       [](mrm_Schedule& s) {
         s.NameMilestone(0, "m");
         s.DefMilestone(0, p, 1);
         s.BeginPhase(step1);
         s.AddPool(p, mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 65536).SetOverheadFactor(0), 0);
         // Refused for 65535 against 65536 to clients, although its overheadMin of 1e6 alone is
         // more than the whole hi of 131072 of alternative 0.
         s.AddPool(p, mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 65535).SetOverheadMin(1e6), 1);
       },
       "\n    Milestone Number 0  Tag=m\n       mrm_Test/1/0/0--> alt 1\n\n",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "                mrm_Test/1/0/0   Lo=0   Hi=131072\n"
       "                 on small block pool:  outToClientHi=65536   outToClientLo=0   overheadFactor=0   "
       "overheadMin=0\n"},
      {"one pool declared as large-block and then small-block in a phase",
       [](mrm_Schedule& s) {
         s.BeginPhase(step1);
         s.AddLargeBlockPool(p, Hi(10), 0);
         // The first declaration decides the kind of the pool. The later small-block one and the
         // repeated alternative 0 are both dropped.
         s.AddPool(p, mrm_SmallBlockCapacity(), 0);
         s.AddLargeBlockPool(p, Hi(10), 0);
       },
       "",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "                mrm_Test/1/0/0   Lo=0   Hi=10\n"},
      {"choices for a milestone that is no longer the newest, or a negative alternative",
       [](mrm_Schedule& s) {
         s.NameMilestone(0, "first");
         s.NameMilestone(1, "second");
         // None of the three choices is kept: milestone 0 is no longer the newest, -1 is no
         // alternative and milestone 2 does not exist. With nothing named for p, its alternative 1
         // is refused as well.
         s.DefMilestone(0, p, 2);
         s.DefMilestone(1, q, -1);
         s.DefMilestone(2, q, 1);
         s.BeginPhase(step1);
         s.AddLargeBlockPool(p, Hi(10), 0);
         s.AddLargeBlockPool(p, Hi(20), 1);
         s.AddLargeBlockPool(q, Hi(10), -1);
       },
       "\n    Milestone Number 0  Tag=first\n\n"
       "\n    Milestone Number 1  Tag=second\n\n",
       "    Phase: mrm_JobPhase\n"
       "        Phase: mrm_Step/1\n"
       "                mrm_Test/1/0/0   Lo=0   Hi=10\n"},
      {"copying keeps the milestone's own choices; unknown milestones are refused",
       [](mrm_Schedule& s) {
         s.NameMilestone(0, "low");
         s.DefMilestone(0, p, 1);
         s.DefMilestone(0, q, 2);
         s.NameMilestone(1, "high");
         s.DefMilestone(1, p, 0);
         // Milestone 1 keeps its own choice 0 for p and takes over only the 2 for q. The two calls
         // after it each name a milestone that does not exist.
         s.DefHigherMilestone(1, 0);
         s.DefHigherMilestone(0, 2);
         s.DefHigherMilestone(-1, 0);
       },
       "\n    Milestone Number 0  Tag=low\n"
       "       mrm_Test/2/0/0--> alt 2\n"
       "       mrm_Test/1/0/0--> alt 1\n\n"
       "\n    Milestone Number 1  Tag=high\n"
       "        (Copied from milestone 0  )\n"
       "       mrm_Test/2/0/0--> alt 2\n"
       "       mrm_Test/1/0/0--> alt 0\n\n",
       "    Phase: mrm_JobPhase\n"},
  };
  // Every row gets a fresh schedule, and a failing row does not keep the others from running.
  for (Case const& c : cases) {
    mrm_Schedule s;
    c.define(s);
    EXPECT_EQ(PrintedSchedule(s), UnanalyzedReport(c.milestones, c.tree)) << c.what;
  }
}

TEST(ScheduleDefinition, MilestoneNamesAreCopied) {
  mrm_Schedule s;
  {
    std::string name = "temporary";
    // Milestones are numbered in the order they are named: the 7 passed here is reported as 0, and
    // the next call with 7 as 1.
    s.NameMilestone(7, name.c_str());
    // The string is overwritten and then destroyed before the report is printed, so a schedule
    // that kept only the pointer would print something else.
    name.assign("rewritten and longer");
  }
  // A null name is accepted and gives an empty tag.
  s.NameMilestone(7, nullptr);
  EXPECT_EQ(PrintedSchedule(s), UnanalyzedReport("\n    Milestone Number 0  Tag=temporary\n\n"
                                                 "\n    Milestone Number 1  Tag=\n\n",
                                                 "    Phase: mrm_JobPhase\n"));
}

TEST(ScheduleDefinition, PrintUnitsDivideAmounts) {
  mrm_Schedule s;
  // From here on amounts are shown in units of 1048576, so 2097152 prints as 2.
  s.SetPrintUnits(1048576);
  EXPECT_EQ(s.InPrintUnits(2097152), 2);
  s.BeginPhase(step1);
  // Hi takes the upper amount first and the lower one second; the report shows Lo=1 and Hi=2.
  s.AddLargeBlockPool(p, Hi(2097152, 1048576), 0);
  // 1 MiB out plus 1.25 MiB of overhead: 36 blocks, 2.25 MiB.
  s.AddPool(q, mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 1048576).SetOverheadFactor(0.25).SetOverheadMin(524288),
            0);
  s.EndPhase();
  // Only amounts are divided: overheadMin 524288 prints as 0.5, while the overheadFactor of 0.25
  // is a ratio and stays as it is.
  EXPECT_EQ(PrintedSchedule(s),
            UnanalyzedReport("", "    Phase: mrm_JobPhase\n"
                                 "        Phase: mrm_Step/1\n"
                                 "                mrm_Test/1/0/0   Lo=1   Hi=2\n"
                                 "                mrm_Test/2/0/0   Lo=0   Hi=2.25\n"
                                 "                 on small block pool:  outToClientHi=1   outToClientLo=0   "
                                 "overheadFactor=0.25   overheadMin=0.5\n"));
}

}  // namespace
