/*
 * Compares the printed report of a schedule, character for character, when it is new, defined,
 * analyzed and finalized. The tests build a schedule through milestone, phase and pool calls,
 * print it through PrintedSchedule and match the whole string, so a changed space or line order in
 * the printer fails them. Define supplies the schedule for the two tests that check memory
 * figures, and their totals follow from its pool sizes and from the milestone chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "mrm/mrm_Schedule.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "schedule_text.h"

namespace {

mrm_TestLabel const p(1, 0, 0);
mrm_TestLabel const q(2, 0, 0);
mrm_TestLabel const s(3, 0, 0);
mrm_TestLabel const inner(9, 9, 9);

TEST(SchedulePrint, NewSchedule) {
  // A new schedule already holds the job phase, so the tree has one line although nothing was
  // defined.
  mrm_Schedule schedule;
  EXPECT_EQ(PrintedSchedule(schedule),
            "\n\nmrm_Schedule --> Begin print\n\n"
            "  Not analyzed\n"
            "  Milestone definitions: \n"
            "\n"
            "  The complete schedule follows\n"
            "  Phase Inclusion is indicated by indentation\n\n"
            "    Phase: mrm_JobPhase\n"
            "mrm_Schedule --> End print\n\n");
}

// Step 1 holds p (10 or 20) and q (5), and a phase with a small-block pool
// of 64 KiB out and a factor of 0.25: 147,456 bytes, three blocks.
void Define(mrm_Schedule& schedule) {
  schedule.NameMilestone(0, "low");
  // Milestone 0 picks alternative 1 for p, so an analysis there counts 20 for p and not 10.
  schedule.DefMilestone(0, p, 1);
  schedule.BeginPhase(mrm_StepPhaseLabel(1));
  // The last argument is the alternative number. The two entries for p stand for one pool under
  // two choices, so only one of them enters a total.
  schedule.AddLargeBlockPool(p, Hi(10, 1), 0);
  schedule.AddLargeBlockPool(p, Hi(20, 2), 1);
  schedule.AddLargeBlockPool(q, Hi(5), 0);
  // Begun while step 1 is still open, so this phase nests in it and its need counts toward the
  // inclusive figure of step 1. Each BeginPhase needs its own EndPhase, or step 2 would land
  // inside step 1.
  schedule.BeginPhase(inner);
  // 147,456 bytes are 2.25 blocks of 65,536, so the report shows Hi as 3 x 65,536 = 196,608. The
  // low figure of 0 stays 0 and takes no block.
  schedule.AddPool(s, mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 65536).SetOverheadFactor(0.25), 0);
  schedule.EndPhase();
  schedule.EndPhase();
  // Step 2 holds no pool. It shows that a phase without need still gets its line in the tree, with
  // zero totals, but stays off the critical path.
  schedule.BeginPhase(mrm_StepPhaseLabel(2));
  schedule.EndPhase();
}

// Shows the client figures as they were given, while the pool line above it carries the need in
// whole blocks. The text is the same before and after analysis, so the expectations share it.
std::string const kSmallPoolLine =
    "                     on small block pool:  outToClientHi=65536   outToClientLo=0   overheadFactor=0.25   "
    "overheadMin=0\n";

TEST(SchedulePrint, BeforeAndAfterAnalysis) {
  mrm_Schedule schedule;
  Define(schedule);
  // Before analysis both alternatives of p are listed and the phases carry no totals. Alt= is
  // printed only for the nonzero alternative.
  EXPECT_EQ(PrintedSchedule(schedule),
            "\n\nmrm_Schedule --> Begin print\n\n"
            "  Not analyzed\n"
            "  Milestone definitions: \n"
            "\n"
            "    Milestone Number 0  Tag=low\n"
            "       mrm_Test/1/0/0--> alt 1\n"
            "\n"
            "\n"
            "  The complete schedule follows\n"
            "  Phase Inclusion is indicated by indentation\n\n"
            "    Phase: mrm_JobPhase\n"
            "        Phase: mrm_Step/1\n"
            "                mrm_Test/1/0/0   Lo=1   Hi=10\n"
            "                mrm_Test/1/0/0   Lo=2   Hi=20   Alt=1\n"
            "                mrm_Test/2/0/0   Lo=0   Hi=5\n"
            "            Phase: mrm_Test/9/9/9\n"
            "                    mrm_Test/3/0/0   Lo=0   Hi=196608\n" +
                kSmallPoolLine +
                "        Phase: mrm_Step/2\n"
                "mrm_Schedule --> End print\n\n");

  // Analysis settles p on alternative 1. Step 1 itself then needs 20 + 5 = 25, and with the
  // 196,608 of the inner phase 196,633. The job phase has no pool of its own, so its exclusive
  // figure is 0 and its inclusive figure is the same 196,633.
  schedule.Analyze();
  std::string const tree =
      "  The complete schedule follows\n"
      "  Note: the alts are resolved (has been analyzed/finalized) and only selected alts are shown\n"
      "  Phase Inclusion is indicated by indentation\n\n"
      "    Phase: mrm_JobPhase        Inclusive=196633  Exclusive =0\n"
      "        Phase: mrm_Step/1        Inclusive=196633  Exclusive =25\n"
      "                mrm_Test/1/0/0   Lo=2   Hi=20   Alt=1\n"
      "                mrm_Test/2/0/0   Lo=0   Hi=5\n"
      "            Phase: mrm_Test/9/9/9        Inclusive=196608  Exclusive =196608\n"
      "                    mrm_Test/3/0/0   Lo=0   Hi=196608\n" +
      kSmallPoolLine +
      "        Phase: mrm_Step/2        Inclusive=0  Exclusive =0\n"
      "mrm_Schedule --> End print\n\n";
  // The memory figure is the inclusive total of the job phase at this milestone. It is absent from
  // the report above because Analyze had not run yet.
  std::string const milestones =
      "  Milestone definitions: \n"
      "\n"
      "    Milestone Number 0  Tag=low  Memory=196633\n"
      "       mrm_Test/1/0/0--> alt 1\n"
      "\n"
      "\n";
  // After Analyze the heading of the critical path is printed with no phases under it; they appear
  // once the schedule is finalized.
  EXPECT_EQ(PrintedSchedule(schedule), "\n\nmrm_Schedule --> Begin print\n\n"
                                       "Has been analyzed, last   at Milestone Number 0,  low\n\n" +
                                           milestones + "  The critical phase path is:\n\n" + tree);

  // Finalizing at the milestone already analyzed changes neither the milestone lines nor the tree,
  // so both strings are used again. Only the status line and the critical path differ, and the
  // path runs from the job phase down to the inner phase that holds the small-block pool.
  schedule.Finalize(0);
  EXPECT_EQ(PrintedSchedule(schedule), "\n\nmrm_Schedule --> Begin print\n\n"
                                       "  Has been Finalized   at Milestone Number 0,  low\n\n" +
                                           milestones +
                                           "  The critical phase path is:\n"
                                           "    Phase: mrm_JobPhase    Inclusive=196633    Exclusive =0\n"
                                           "    Phase: mrm_Step/1    Inclusive=196633    Exclusive =25\n"
                                           "    Phase: mrm_Test/9/9/9    Inclusive=196608    Exclusive =196608\n"
                                           "\n" +
                                           tree);
}

TEST(SchedulePrint, EmptyAndCopiedMilestones) {
  mrm_Schedule schedule;
  schedule.NameMilestone(0, "base");
  // p is defined before q, yet the report lists q first, so the expected lines do not follow the
  // order of these calls.
  schedule.DefMilestone(0, p, 1);
  schedule.DefMilestone(0, q, 0);
  schedule.NameMilestone(1, "empty");
  schedule.NameMilestone(2, "copy");
  // The copy lists both entries of milestone 0 after the line that names its source. Milestone 0
  // is filled before the copy is made.
  schedule.DefHigherMilestone(2, 0);
  EXPECT_EQ(PrintedSchedule(schedule), UnanalyzedReport("\n    Milestone Number 0  Tag=base\n"
                                                        "       mrm_Test/2/0/0--> alt 0\n"
                                                        "       mrm_Test/1/0/0--> alt 1\n"
                                                        "\n"
                                                        "\n    Milestone Number 1  Tag=empty\n"
                                                        "\n"
                                                        "\n    Milestone Number 2  Tag=copy\n"
                                                        "        (Copied from milestone 0  )\n"
                                                        "       mrm_Test/2/0/0--> alt 0\n"
                                                        "       mrm_Test/1/0/0--> alt 1\n"
                                                        "\n",
                                                        "    Phase: mrm_JobPhase\n"));
}

// XFinalize analyses at its milestone alone and records no milestone needs,
// so no milestone shows a memory line.
TEST(SchedulePrint, XFinalizeWithoutAnalyze) {
  mrm_Schedule schedule;
  Define(schedule);
  // Milestone 1 has no entry for p, so p falls back to alternative 0 and the choice made at
  // milestone 0 does not carry over. Step 1 itself needs 10 + 5 = 15, and the total is 196,608 +
  // 15 = 196,623.
  schedule.NameMilestone(1, "high");
  schedule.XFinalize(1);
  // The total appears in the tree, but the capacity kept for the milestone is still the default
  // one.
  EXPECT_EQ(schedule.GetMilestoneCapacity(1), mrm_Capacity());
  EXPECT_EQ(PrintedSchedule(schedule),
            "\n\nmrm_Schedule --> Begin print\n\n"
            "  Has been Finalized   at Milestone Number 1,  high\n\n"
            "  Milestone definitions: \n"
            "\n"
            "    Milestone Number 0  Tag=low\n"
            "       mrm_Test/1/0/0--> alt 1\n"
            "\n"
            "\n"
            "    Milestone Number 1  Tag=high\n"
            "\n"
            "\n"
            "  The critical phase path is:\n"
            "    Phase: mrm_JobPhase    Inclusive=196623    Exclusive =0\n"
            "    Phase: mrm_Step/1    Inclusive=196623    Exclusive =15\n"
            "    Phase: mrm_Test/9/9/9    Inclusive=196608    Exclusive =196608\n"
            "\n"
            "  The complete schedule follows\n"
            "  Note: the alts are resolved (has been analyzed/finalized) and only selected alts are shown\n"
            "  Phase Inclusion is indicated by indentation\n\n"
            "    Phase: mrm_JobPhase        Inclusive=196623  Exclusive =0\n"
            "        Phase: mrm_Step/1        Inclusive=196623  Exclusive =15\n"
            "                mrm_Test/1/0/0   Lo=1   Hi=10\n"
            "                mrm_Test/2/0/0   Lo=0   Hi=5\n"
            "            Phase: mrm_Test/9/9/9        Inclusive=196608  Exclusive =196608\n"
            "                    mrm_Test/3/0/0   Lo=0   Hi=196608\n" +
                kSmallPoolLine +
                "        Phase: mrm_Step/2        Inclusive=0  Exclusive =0\n"
                "mrm_Schedule --> End print\n\n");
}

}  // namespace
