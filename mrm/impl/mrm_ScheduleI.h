#ifndef MRM_IMPL_MRM_SCHEDULEI_H
#define MRM_IMPL_MRM_SCHEDULEI_H

#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/impl/mrm_PhaseNode.h"
#include "mrm/impl/mrm_Tab.h"
#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Label.h"
#include "mrm/mrm_LabelBtree.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "typ/mem_AllocationOperators.h"
#include "vessik/aio_ostream.h"

// The memory plan of a job: a tree of phases rooted in the job phase, the
// pools each phase declares with their alternative capacities, and the
// milestones, named sets of choices among the alternatives. The analysis
// works out the job's need per milestone and picks the alternatives that the
// pools then start with; the manager follows the tree while the job runs.
//
// A definition that breaks the rules is ignored, and so is a request that
// names a milestone that does not exist. A failed allocation
// (std::bad_alloc) leaves the definitions as they were.
class mrm_ScheduleI : public mem_AllocationOperators {
 public:
  typedef omi_Btree<mrm_Label, int> LabelMap;

  // Only the root phase, labelled with the job phase, open.
  mrm_ScheduleI();
  ~mrm_ScheduleI();
  mrm_ScheduleI(mrm_ScheduleI const&) = delete;
  mrm_ScheduleI& operator=(mrm_ScheduleI const&) = delete;

  // Definition.
  void BeginPhase(mrm_Label const& label);
  void EndPhase();
  void AddLargeBlockPool(mrm_Label const& pool, mrm_Capacity const& capacity, int alt);
  void AddPool(mrm_Label const& pool, mrm_SmallBlockCapacity const& capacity, int alt);
  void NameMilestone(int, char const* name);
  void DefMilestone(int m, mrm_Label const& pool, int alt);
  void DefHigherMilestone(int m, int lower);
  // What the analysis recorded for milestone m; zero when nothing was.
  mrm_Capacity GetMilestoneCapacity(int m) const;

  void SetPrintUnits(double units);
  double InPrintUnits(double x) const { return x * m_InversePrintUnits; }

  // Run-time walk; each answers whether the phase was recognised.
  bool RunBeginPhase(mrm_Label const& label);
  bool RunEndPhase(mrm_Label const& label);
  // The phases open in the walk, the root at index 0.
  int OpenPhaseCount() const { return m_PhaseStack.Count(); }
  mrm_PhaseNode& OpenPhase(int index) const { return *m_PhaseStack.At(index); }
  // The number of steps begun; the next step enters the top-level phase of
  // that position.
  int StepsRun() const { return m_StepsRun; }
  void SetStepsRun(int n) { m_StepsRun = n; }

  // Analysis and finalisation.
  static void AnalyzeExcl(mrm_PhaseNode& phase, LabelMap const& milestone);
  static void Analyze1(mrm_PhaseNode& phase, LabelMap const& milestone);
  void AnalyzeAtMilestone(int m);
  void Analyze();
  void Finalize(int m);
  void XFinalize(int m);

  // The report of the schedule's state, milestones, critical path and tree.
  void Print(aio_ostream& os) const;
  void PrintPhaseNode(mrm_PhaseNode const& phase, aio_ostream& os, mrm_Tab tab, bool recursive) const;

 private:
  int MilestoneCount() const { return m_MilestoneMaps.Count(); }
  bool IsMilestone(int m) const { return m >= 0 && m < MilestoneCount(); }
  // Adds alternative alt of a pool to the current phase when the rules
  // allow; small is the stated capacity of a small-block pool, else null.
  void AddAlternative(mrm_Label const& pool, int kind, mrm_Capacity const& capacity, mrm_SmallBlockCapacity const* small,
                      int alt);
  // Appends the chain of phases that sets the job's peak.
  void AppendCriticalPath();
  void PrintMilestone(int m, aio_ostream& os) const;

  bool m_Analyzed;
  bool m_Finalized;
  // The open phases, root first.
  mrm_GrowArray<mrm_PhaseNode*> m_PhaseStack;
  // Labels of the phases open in the definition, and of their pools.
  LabelMap m_OpenPhases;
  LabelMap m_OpenPools;
  // Per milestone, owned: pool label to alternative number.
  mrm_GrowArray<LabelMap*> m_MilestoneMaps;
  // Per milestone, owned copies of the names (null for none).
  mrm_GrowArray<char*> m_MilestoneNames;
  // Per milestone: the milestone it was copied from, or -1.
  mrm_GrowArray<int> m_CopiedFrom;
  // Per pool label: the highest alternative any milestone names.
  LabelMap m_HighestAlt;
  int m_LastMilestone;
  mrm_GrowArray<mrm_Capacity> m_MilestoneCapacities;
  mrm_GrowArray<mrm_PhaseNode*> m_CriticalPath;
  int m_StepsRun;
  double m_PrintUnits;
  double m_InversePrintUnits;
};

#endif
