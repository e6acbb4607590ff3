/*
 * Checks what Analyze, Finalize and XFinalize work out from a schedule: the need at each
 * milestone, the alternative each pool gets and the critical path. Small schedules are compared
 * with report text worked out by hand, and random phase trees with a recursive model. Each test
 * names milestones and their choices first, then declares phases and pools, then analyses. That
 * order matters, because a pool accepts an alternative above 0 only if a milestone has named it,
 * and Finalize works only from a recorded need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "mrm/mrm_Schedule.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "schedule_text.h"

namespace {

mrm_TestLabel const p(1, 0, 0);
mrm_TestLabel const q(2, 0, 0);
mrm_TestLabel const a(3, 0, 0);
mrm_TestLabel const b(4, 0, 0);
mrm_TestLabel const c(5, 0, 0);
mrm_TestLabel const z(6, 0, 0);

bool Holds(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

// The critical path lines of a report.
std::string CriticalPath(std::string const& report) {
  // The result runs from the path's heading up to the heading of the complete schedule. If either
  // is missing it is empty, which matches none of the expected paths.
  size_t const begin = report.find("  The critical phase path is:\n");
  size_t const end = report.find("  The complete schedule follows\n");
  if (begin == std::string::npos || end == std::string::npos) return "";
  return report.substr(begin, end - begin);
}

// Alternative 1 of p is kept only if the caller has already named it in a milestone, and pAltHi
// must not be below pHi.
void OneStepWithPools(mrm_Schedule& s, double pHi, double pAltHi, double qHi) {
  s.BeginPhase(mrm_StepPhaseLabel(1));
  s.AddLargeBlockPool(p, Hi(pHi), 0);
  s.AddLargeBlockPool(p, Hi(pAltHi), 1);
  s.AddLargeBlockPool(q, Hi(qHi), 0);
  s.EndPhase();
}

TEST(ScheduleAnalysis, MilestoneSelectsAlternatives) {
  // An entry of -2 means that the milestone gets no choice for that pool. The need is the chosen
  // hi of p plus the 5 of q: 20 + 5 = 25 or 10 + 5 = 15.
  struct Case {
    char const* what;
    int pEntry;
    int qEntry;
    double need;
    char const* pLine;
  } const cases[] = {
      {"alternative 1 selected", 1, -2, 25, "mrm_Test/1/0/0   Lo=0   Hi=20   Alt=1\n"},
      {"an entry of 7 selects the last", 7, 3, 25, "mrm_Test/1/0/0   Lo=0   Hi=20   Alt=1\n"},
      {"alternative 0 selected", 0, -2, 15, "mrm_Test/1/0/0   Lo=0   Hi=10\n"},
      {"no entry counts as 0", -2, -2, 15, "mrm_Test/1/0/0   Lo=0   Hi=10\n"},
  };
  for (Case const& k : cases) {
    mrm_Schedule s;
    s.NameMilestone(0, "m");
    s.DefMilestone(0, p, 1);  // makes room for alternative 1
    // A second choice for the same pool replaces the first. An entry of 7 is beyond the two
    // alternatives of p and so selects the last, alternative 1.
    if (k.pEntry != 1 && k.pEntry >= 0) s.DefMilestone(0, p, k.pEntry);
    if (k.qEntry >= 0) s.DefMilestone(0, q, k.qEntry);
    OneStepWithPools(s, 10, 20, 5);
    if (k.pEntry == -2) {
      // A schedule whose milestone 1 names nothing: p stays at alternative 0.
      s.NameMilestone(1, "none");
      // Milestone 0 still names alternative 1 here, so the case is read from milestone 1. The
      // report shows the milestone analysed last, which is also milestone 1.
      s.Analyze();
      EXPECT_EQ(s.GetMilestoneCapacity(1).ConstGetHi(), k.need) << k.what;
    } else {
      s.Analyze();
      EXPECT_EQ(s.GetMilestoneCapacity(0).ConstGetHi(), k.need) << k.what;
    }
    std::string const text = PrintedSchedule(s);
    // The step has no inner phases, so its inclusive need equals its exclusive one.
    EXPECT_TRUE(Holds(text, std::string("Phase: mrm_Step/1        Inclusive=") + std::to_string(int(k.need)) +
                                "  Exclusive =" + std::to_string(int(k.need))))
        << k.what << text;
    EXPECT_TRUE(Holds(text, k.pLine)) << k.what << text;
    // q has one alternative, whatever the milestone says.
    EXPECT_TRUE(Holds(text, "mrm_Test/2/0/0   Lo=0   Hi=5\n")) << k.what;
  }
}

void StepWithPool(mrm_Schedule& s, int step, mrm_Label const& pool, double hi) {
  s.BeginPhase(mrm_StepPhaseLabel(step));
  s.AddLargeBlockPool(pool, Hi(hi), 0);
  s.EndPhase();
}

// The root has no pools of its own, so its exclusive need is 0 and its inclusive need is that of
// the largest step. Steps run one after another, so 30 and 50 need 50, not 80.
TEST(ScheduleAnalysis, CriticalPathFollowsTheLargestStep) {
  struct Case {
    char const* what;
    double first;
    double second;
    char const* path;
  } const cases[] = {
      {"the second step is larger", 30, 50,
       "    Phase: mrm_JobPhase    Inclusive=50    Exclusive =0\n"
       "    Phase: mrm_Step/2    Inclusive=50    Exclusive =50\n"},
      {"a tie takes the first", 40, 40,
       "    Phase: mrm_JobPhase    Inclusive=40    Exclusive =0\n"
       "    Phase: mrm_Step/1    Inclusive=40    Exclusive =40\n"},
      {"nothing needed takes the first", 0, 0,
       "    Phase: mrm_JobPhase    Inclusive=0    Exclusive =0\n"
       "    Phase: mrm_Step/1    Inclusive=0    Exclusive =0\n"},
  };
  for (Case const& k : cases) {
    // XFinalize needs no Analyze before it, Finalize does; both have to report the same path.
    for (bool exact : {false, true}) {
      mrm_Schedule s;
      s.NameMilestone(0, "m");
      StepWithPool(s, 1, a, k.first);
      StepWithPool(s, 2, b, k.second);
      if (exact) {
        s.XFinalize(0);
      } else {
        s.Analyze();
        EXPECT_EQ(s.GetMilestoneCapacity(0).ConstGetHi(), std::max(k.first, k.second)) << k.what;
        s.Finalize(0);
      }
      EXPECT_EQ(CriticalPath(PrintedSchedule(s)), std::string("  The critical phase path is:\n") + k.path + "\n")
          << k.what << (exact ? " (XFinalize)" : " (Finalize)");
    }
  }
}

// Milestone 0 is small, 1 large; the root's own pool r takes 10 of the
// budget. Step 1 (a: 20 or 30) fits at 1 within 50 - 10; step 2 (b: 40 or
// 100) does not and stays at 0.
TEST(ScheduleAnalysis, FinalizeRunsEachStepAtTheHighestMilestoneThatFits) {
  mrm_Schedule s;
  s.NameMilestone(0, "small");
  s.NameMilestone(1, "large");
  s.DefMilestone(1, a, 1);
  s.DefMilestone(1, b, 1);
  s.AddLargeBlockPool(z, Hi(10), 0);
  s.BeginPhase(mrm_StepPhaseLabel(1));
  s.AddLargeBlockPool(a, Hi(20), 0);
  s.AddLargeBlockPool(a, Hi(30), 1);
  s.EndPhase();
  s.BeginPhase(mrm_StepPhaseLabel(2));
  s.AddLargeBlockPool(b, Hi(40), 0);
  s.AddLargeBlockPool(b, Hi(100), 1);
  s.EndPhase();
  s.Analyze();
  // Milestone 0 needs 10 + max(20, 40) = 50, milestone 1 needs 10 + max(30, 100) = 110. A
  // milestone that does not exist yields a default capacity.
  EXPECT_EQ(s.GetMilestoneCapacity(0).ConstGetHi(), 50);
  EXPECT_EQ(s.GetMilestoneCapacity(1).ConstGetHi(), 110);
  EXPECT_EQ(s.GetMilestoneCapacity(2), mrm_Capacity());
  // The budget is the need of the milestone passed in, here 50.
  s.Finalize(0);
  std::string const text = PrintedSchedule(s);
  EXPECT_TRUE(Holds(text, "  Has been Finalized   at Milestone Number 0,  small\n")) << text;
  // Step 1 got alternative 1 because 10 + 30 = 40 stays within 50. Step 2 would need 10 + 100 =
  // 110 and keeps alternative 0, so it decides the root's 10 + 40 = 50.
  EXPECT_TRUE(Holds(text, "    Phase: mrm_JobPhase        Inclusive=50  Exclusive =10\n"
                          "            mrm_Test/6/0/0   Lo=0   Hi=10\n"
                          "        Phase: mrm_Step/1        Inclusive=30  Exclusive =30\n"
                          "                mrm_Test/3/0/0   Lo=0   Hi=30   Alt=1\n"
                          "        Phase: mrm_Step/2        Inclusive=40  Exclusive =40\n"
                          "                mrm_Test/4/0/0   Lo=0   Hi=40\n"))
      << text;
  EXPECT_EQ(CriticalPath(text),
            "  The critical phase path is:\n"
            "    Phase: mrm_JobPhase    Inclusive=50    Exclusive =10\n"
            "    Phase: mrm_Step/2    Inclusive=40    Exclusive =40\n"
            "\n");
  // A second finalisation appends a second path.
  s.Finalize(0);
  EXPECT_EQ(CriticalPath(PrintedSchedule(s)),
            "  The critical phase path is:\n"
            "    Phase: mrm_JobPhase    Inclusive=50    Exclusive =10\n"
            "    Phase: mrm_Step/2    Inclusive=40    Exclusive =40\n"
            "    Phase: mrm_JobPhase    Inclusive=50    Exclusive =10\n"
            "    Phase: mrm_Step/2    Inclusive=40    Exclusive =40\n"
            "\n");
}

// Step 1 (a: 20 or 100, c: 1 or 2) does not fit at milestone 1. Milestone 2,
// which would fit (a at 0, c at 1: 22 within step 2's 50), is skipped when
// copied from milestone 1.
TEST(ScheduleAnalysis, FinalizeSkipsMilestonesCopiedFromAboveTheBest) {
  for (bool copied : {true, false}) {
    mrm_Schedule s;
    s.NameMilestone(0, "base");
    s.NameMilestone(1, "big");
    s.DefMilestone(1, a, 1);
    s.NameMilestone(2, "wide");
    s.DefMilestone(2, a, 0);
    s.DefMilestone(2, c, 1);
    // Milestone 2 has its own choices for a and c, and copying keeps them. Both rounds therefore
    // have the same needs and differ only in the mark of the copy.
    if (copied) s.DefHigherMilestone(2, 1);
    s.BeginPhase(mrm_StepPhaseLabel(1));
    s.AddLargeBlockPool(a, Hi(20), 0);
    s.AddLargeBlockPool(a, Hi(100), 1);
    s.AddLargeBlockPool(c, Hi(1), 0);
    s.AddLargeBlockPool(c, Hi(2), 1);
    s.EndPhase();
    StepWithPool(s, 2, z, 50);
    s.Analyze();
    // Step 1 needs 20 + 1 = 21 at milestone 0 and 100 + 1 = 101 at milestone 1, so step 2 sets the
    // budget of 50.
    EXPECT_EQ(s.GetMilestoneCapacity(0).ConstGetHi(), 50);
    s.Finalize(0);
    std::string const text = PrintedSchedule(s);
    // With the copy skipped, step 1 falls back to milestone 0 and 21; otherwise it runs at
    // milestone 2 with 20 + 2 = 22.
    EXPECT_TRUE(Holds(text, copied ? "        Phase: mrm_Step/1        Inclusive=21  Exclusive =21\n"
                                     "                mrm_Test/3/0/0   Lo=0   Hi=20\n"
                                     "                mrm_Test/5/0/0   Lo=0   Hi=1\n"
                                   : "        Phase: mrm_Step/1        Inclusive=22  Exclusive =22\n"
                                     "                mrm_Test/3/0/0   Lo=0   Hi=20\n"
                                     "                mrm_Test/5/0/0   Lo=0   Hi=2   Alt=1\n"))
        << (copied ? "copied" : "own") << text;
  }
}

TEST(ScheduleAnalysis, RequestsWithoutTheirMilestoneAreRefused) {
  mrm_Schedule s;
  s.NameMilestone(0, "m");
  StepWithPool(s, 1, a, 30);
  std::string const fresh = PrintedSchedule(s);
  s.Finalize(0);  // before Analyze
  // Milestones 1 and -1 do not exist. The unchanged report shows that neither request left a
  // trace.
  s.XFinalize(1);
  s.XFinalize(-1);
  EXPECT_EQ(PrintedSchedule(s), fresh);
  EXPECT_EQ(s.GetMilestoneCapacity(0), mrm_Capacity());

  s.Analyze();
  // The milestone is named after the analysis, so it has no need recorded until the next Analyze.
  s.NameMilestone(1, "later");
  std::string const analyzed = PrintedSchedule(s);
  EXPECT_TRUE(Holds(analyzed, "Has been analyzed, last   at Milestone Number 0,  m\n\n")) << analyzed;
  s.Finalize(1);  // no recorded need
  s.Finalize(2);
  EXPECT_EQ(PrintedSchedule(s), analyzed);
  EXPECT_EQ(s.GetMilestoneCapacity(-1), mrm_Capacity());

  // Each Analyze appends a set; the second set is read after the first.
  s.Analyze();
  EXPECT_EQ(s.GetMilestoneCapacity(0).ConstGetHi(), 30);
  // The index counts recorded needs, not milestones: the first run left one and the second two, so
  // 1 and 2 read the second set and 3 is past the end.
  EXPECT_EQ(s.GetMilestoneCapacity(1).ConstGetHi(), 30);
  EXPECT_EQ(s.GetMilestoneCapacity(2).ConstGetHi(), 30);
  EXPECT_EQ(s.GetMilestoneCapacity(3), mrm_Capacity());
}

// A plain model of the phase tree: a phase needs its own pools at the
// milestone's choices plus its largest child.
struct ModelPool {
  // The number is also the index of the pool in a milestone's row of entries.
  int label;
  // One hi per alternative, in order and never falling.
  std::vector<double> his;
};
// The vector of its own, still incomplete type is allowed since C++17.
struct ModelPhase {
  std::vector<ModelPool> pools;
  std::vector<ModelPhase> children;
};

// Works from the leaves upwards for one milestone m and leaves the model as it is, so it can be
// called for each milestone in turn.
double ModelNeed(ModelPhase const& phase, std::vector<std::vector<int>> const& entries, int m) {
  double own = 0;
  for (ModelPool const& pool : phase.pools) {
    int const n = int(pool.his.size());
    // A missing entry of -1 is clamped to alternative 0 and one that is too high to the last:
    // entry 4 with three alternatives gives 2.
    int chosen = n < 2 ? 0 : std::clamp(entries[m][pool.label], 0, n - 1);
    own += pool.his[chosen];
  }
  double largest = 0;
  // Sibling phases follow one another and can share memory, so only the largest counts.
  for (ModelPhase const& child : phase.children) largest = std::max(largest, ModelNeed(child, entries, m));
  return own + largest;
}

// Builds a schedule and its model side by side from one generator. Whatever the schedule would
// refuse must not be generated, since the model would keep it and the two would drift apart.
struct RandomSchedule {
  static constexpr int kPools = 6;
  std::mt19937 rng;
  std::vector<std::vector<int>> entries;  // per milestone, per pool; -1 none
  // The highest alternative that any milestone has named for each pool, -1 for none. It has to be
  // complete before Phase runs, which takes its limit from it.
  std::vector<int> highest;

  explicit RandomSchedule(unsigned seed) : rng(seed), highest(kPools, -1) {}

  // Both ends are included.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Fills the phase that is open in the schedule and the matching model phase, then recurses into
  // the children. Each pool is declared with a chance of one in three.
  void Phase(mrm_Schedule& s, ModelPhase& model, int depth) {
    for (int label = 0; label < kPools; ++label) {
      if (Pick(0, 2) != 0) continue;
      ModelPool pool{label, {}};
      // A highest choice of 2 allows one to three alternatives, numbered 0 to 2; without any
      // choice there is exactly one.
      int const alts = Pick(1, std::max(1, highest[label] + 1));
      double hi = 0;
      for (int j = 0; j < alts; ++j) {
        // Adding to the previous value keeps the hi from falling, which the schedule would refuse.
        hi += Pick(0, 100);
        pool.his.push_back(hi);
        s.AddLargeBlockPool(mrm_TestLabel(label, 0, 0), Hi(hi), j);
      }
      model.pools.push_back(pool);
    }
    // Phases at depth 3 still have pools but no children, which bounds the recursion.
    if (depth == 3) return;
    int const children = Pick(0, depth == 0 ? 4 : 3);
    for (int i = 0; i < children; ++i) {
      // Top-level phases have to be steps. Below them the label holds the depth and the index, so
      // it differs from siblings and enclosing phases; a refused label would make the EndPhase
      // below close the parent instead.
      s.BeginPhase(depth == 0 ? mrm_Label(mrm_StepPhaseLabel(i)) : mrm_Label(mrm_TestLabel(100 + depth, i, 0)));
      model.children.emplace_back();
      // The reference to the last child stays valid, as the recursion adds only to that child's
      // own vector.
      Phase(s, model.children.back(), depth + 1);
      s.EndPhase();
    }
  }
};

TEST(ScheduleAnalysis, RandomTreesAgainstARecursiveModel) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    RandomSchedule r(seed);
    mrm_Schedule s;
    int const milestones = r.Pick(1, 4);
    for (int m = 0; m < milestones; ++m) {
      // The choices follow at once because only the newest milestone accepts them.
      s.NameMilestone(m, "m");
      r.entries.emplace_back(RandomSchedule::kPools, -1);
      for (int label = 0; label < RandomSchedule::kPools; ++label) {
        if (r.Pick(0, 1) == 0) continue;
        int const alt = r.Pick(0, 4);
        s.DefMilestone(m, mrm_TestLabel(label, 0, 0), alt);
        r.entries[m][label] = alt;
        r.highest[label] = std::max(r.highest[label], alt);
      }
    }
    ModelPhase root;
    r.Phase(s, root, 0);
    s.Analyze();
    for (int m = 0; m < milestones; ++m) {
      // Exact comparison is possible because all amounts are small whole numbers, which doubles
      // add without rounding.
      EXPECT_EQ(s.GetMilestoneCapacity(m).ConstGetHi(), ModelNeed(root, r.entries, m)) << "seed " << seed << " m " << m;
    }
  }
}

}  // namespace
