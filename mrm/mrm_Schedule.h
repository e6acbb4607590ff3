#ifndef MRM_MRM_SCHEDULE_H
#define MRM_MRM_SCHEDULE_H

#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Label.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/aio_ostream.h"

class mrm_ScheduleI;

// The memory plan of a job: a tree of phases, the job at its root and the
// steps below it; the pools each phase declares, each with alternative
// capacities in order of growing size; and milestones, named sets of choices
// among those alternatives.
//
//   mrm_Schedule s;
//   s.NameMilestone(0, "small");
//   s.DefMilestone(0, pool, 1);
//   s.BeginPhase(mrm_StepPhaseLabel(1));
//   s.AddLargeBlockPool(pool, mrm_Capacity().SetLoHi(0, 1 << 20), 0);
//   s.AddLargeBlockPool(pool, mrm_Capacity().SetLoHi(0, 1 << 24), 1);
//   s.EndPhase();
//   s.Analyze();
//   s.Finalize(0);
//
// Definitions that break the rules are ignored silently: top-level phases
// are step labels; siblings below a step, and the phases open around one,
// have distinct labels; a pool occurs once per phase with one kind; its
// alternatives come in order, never shrink, and go above 0 only once a
// milestone names them; only the newest milestone takes choices. Requests
// naming a milestone that does not exist are ignored too.
//
// The handle owns its plan until the memory resource manager adopts it.
class PLINTOR_API mrm_Schedule : public mem_AllocationOperators {
 public:
  mrm_Schedule();
  ~mrm_Schedule();
  mrm_Schedule(mrm_Schedule const&) = delete;
  mrm_Schedule& operator=(mrm_Schedule const&) = delete;

  // A new phase inside the current one, which it becomes.
  void BeginPhase(mrm_Label const& label);
  // Closes the current phase; the job phase stays open.
  void EndPhase();
  // Alternative alt of a pool of the current phase.
  void AddLargeBlockPool(mrm_Label const& pool, mrm_Capacity const& capacity, int alt);
  void AddPool(mrm_Label const& pool, mrm_SmallBlockCapacity const& capacity, int alt);

  // The next milestone, numbered from 0; the number given is not consulted.
  // The name is copied.
  void NameMilestone(int number, char const* name);
  // Milestone m, the newest, selects alternative alt (0 or more) of the pool.
  void DefMilestone(int m, mrm_Label const& pool, int alt);
  // Milestone m takes every choice of milestone lower it does not make.
  void DefHigherMilestone(int m, int lower);
  // The job's need at milestone m as Analyze found it; zero before.
  mrm_Capacity GetMilestoneCapacity(int m) const;

  // Amounts print divided by units.
  void SetPrintUnits(double units);
  double InPrintUnits(double x) const;

  // The job's need at every milestone, each appended to the recorded ones.
  void Analyze();
  // After Analyze: with milestone m's need as the budget, each step runs at
  // the highest milestone that fits; records the critical phase path.
  void Finalize(int m);
  // Every phase at milestone m; records the critical phase path.
  void XFinalize(int m);

  // The report: state, milestones, critical path and phase tree.
  void Print(aio_ostream& os) const;

 private:
  friend class mrm_Manager;

  mrm_ScheduleI* m_Impl;
  // The implementation is deleted with the handle only while this is set.
  int m_Owns;
};

#endif
