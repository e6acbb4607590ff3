#ifndef MRM_IMPL_MRM_MANAGERI_H
#define MRM_IMPL_MRM_MANAGERI_H

#include "mrm/impl/mrm_BlockStore.h"
#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/impl/mrm_PhaseState.h"
#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_IPair.h"
#include "mrm/mrm_Label.h"
#include "mrm/mrm_LabelBtree.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "typ/mem_AllocationOperators.h"

class mrm_LargeBlockPool;
class mrm_Pool;
class mrm_ScheduleI;
struct mrm_PoolUse;

// The memory resource manager's state: the running phases, every pool ever
// started, the block store, the adopted schedule and the pools that its open
// phases plan.
class mrm_ManagerI : public mem_AllocationOperators {
 public:
  // Registers the job-phase printer and begins the job phase on the spot.
  mrm_ManagerI();
  // Ends the job phase, deletes the pools, the schedule and the states of
  // phases still running; the block store frees the memory still acquired.
  ~mrm_ManagerI();
  mrm_ManagerI(mrm_ManagerI const&) = delete;
  mrm_ManagerI& operator=(mrm_ManagerI const&) = delete;

  void BeginPhase(mrm_Label const& label);
  void SpotBeginPhase(mrm_Label const& label) { StartPhase(label, false); }
  void EndPhase(mrm_Label const& label);
  // Takes the schedule over; one adopted before is deleted, and the phases
  // running through it carry on as spot phases.
  void Adopt(mrm_ScheduleI* schedule);
  void ResetSchedule();

  // The pool use that the open scheduled phases plan for the label, or null;
  // phase receives the running phase that plans it.
  mrm_PoolUse const* FindPlannedUse(mrm_Label const& pool, mrm_Label& phase) const;
  mrm_LargeBlockPool* StartLargeBlockPool(mrm_Label const& pool, mrm_Label const& phase, mrm_Capacity const& capacity,
                                          int alternative);
  mrm_Pool* StartPool(mrm_Label const& pool, mrm_Label const& phase, mrm_SmallBlockCapacity const& smallCapacity,
                      mrm_Capacity const& capacity, int alternative);
  // The active pool of the label, or null.
  mrm_LargeBlockPool* FindActivePool(mrm_Label const& pool) const;
  void ShutdownLargeBlockPool(mrm_LargeBlockPool* pool);
  void ShutdownPool(mrm_Pool* pool);

  mrm_BlockStore const& ConstGetBlockStore() const { return m_BlockStore; }

 private:
  void StartPhase(mrm_Label const& label, bool scheduled);
  // Removes the planned pools that the schedule's phase at stack index
  // entered.
  void Unplan(int index);

  omi_Btree<mrm_Label, mrm_PhaseState*> m_RunningPhases;
  omi_Btree<mrm_Label, mrm_LargeBlockPool*> m_Pools;
  mrm_BlockStore m_BlockStore;
  mrm_ScheduleI* m_Schedule;
  omi_Btree<mrm_Label, mrm_IPair> m_PlannedPools;
  // The labels the job began the open scheduled phases with, outermost
  // first: a step enters the schedule's next top-level phase whatever its
  // number, so its label may differ from the schedule's.
  mrm_GrowArray<mrm_Label> m_ScheduledLabels;
};

#endif
