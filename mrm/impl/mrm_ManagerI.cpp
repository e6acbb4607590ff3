/*
 * Keeps the running phases, the pools and the adopted schedule in step. Beginning a scheduled
 * phase walks the schedule one level down and enters that phase's pool uses as planned pools,
 * which the factories look up through FindPlannedUse before they start a pool; ending the phase
 * undoes both. A started pool is listed in its phase's state and stays in m_Pools after shutdown,
 * inactive, so that a later start of the label reuses the object.
 */
#include "mrm/impl/mrm_ManagerI.h"

#include "mrm/impl/mrm_PhaseNode.h"
#include "mrm/impl/mrm_PoolUse.h"
#include "mrm/impl/mrm_ScheduleI.h"
#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_Manager.h"
#include "mrm/mrm_Pool.h"

mrm_ManagerI::mrm_ManagerI() : m_Schedule(nullptr) {
  // The manager's printer table has to be filled before this object is constructed, because the
  // registration goes straight into it.
  omi_Singleton<mrm_Manager>::Instance().RegisterLabelPrinter(mrm_JobPhaseLabel::TypeKey(),
                                                              mrm_JobPhaseLabel::PrintLabel);
  SpotBeginPhase(mrm_JobPhaseLabel());
}

mrm_ManagerI::~mrm_ManagerI() {
  EndPhase(mrm_JobPhaseLabel());
  {
    omi_BtreeIterator<mrm_Label, mrm_LargeBlockPool*> it(m_Pools);
    // The pools are built on m_BlockStore, which outlives this loop because members are destroyed
    // after the destructor body.
    for (it.First(); !it.IsDone(); it.Next()) delete it.CurrentValue();
  }
  {
    omi_BtreeIterator<mrm_Label, mrm_PhaseState*> it(m_RunningPhases);
    for (it.First(); !it.IsDone(); it.Next()) delete it.CurrentValue();
  }
  delete m_Schedule;
}

void mrm_ManagerI::StartPhase(mrm_Label const& label, bool scheduled) {
  if (m_RunningPhases.IsMember(label)) return;
  mrm_PhaseState* state = new mrm_PhaseState(label, scheduled);
  try {
    m_RunningPhases.Insert(label, state);
  } catch (...) {
    delete state;
    throw;
  }
}

void mrm_ManagerI::BeginPhase(mrm_Label const& label) {
  // A scheduled phase needs a state of its own; a running one is not entered
  // again.
  if (!m_Schedule || m_RunningPhases.IsMember(label)) return;
  m_ScheduledLabels.EnsureCapacity(m_ScheduledLabels.Count() + 1);
  // Entering a step advances the schedule's step count, so the old count is kept for the rollback
  // below.
  int const stepsRun = m_Schedule->StepsRun();
  if (!m_Schedule->RunBeginPhase(label)) return;
  int const index = m_Schedule->OpenPhaseCount() - 1;
  mrm_PhaseNode const& phase = m_Schedule->OpenPhase(index);
  try {
    // Insert leaves an existing entry alone, so a pool planned by an outer phase keeps that
    // phase's index.
    for (int j = 0; j < phase.m_PoolUses.Count(); ++j)
      m_PlannedPools.Insert(phase.m_PoolUses.At(j).m_Label, mrm_IPair(index, j));
    StartPhase(label, true);
  } catch (...) {
    Unplan(index);
    // The schedule's own label is used, since it can differ from the one the job passed for a
    // step.
    m_Schedule->RunEndPhase(phase.m_Label);
    m_Schedule->SetStepsRun(stepsRun);
    throw;
  }
  m_ScheduledLabels.Append(label);
}

void mrm_ManagerI::Unplan(int index) {
  mrm_PhaseNode const& phase = m_Schedule->OpenPhase(index);
  for (int j = 0; j < phase.m_PoolUses.Count(); ++j) {
    mrm_Label const& pool = phase.m_PoolUses.At(j).m_Label;
    // An entry with another index belongs to an outer phase and has to survive this one.
    if (m_PlannedPools.ConstGet(pool).m_First == index) m_PlannedPools.Remove(pool);
  }
}

void mrm_ManagerI::EndPhase(mrm_Label const& label) {
  mrm_PhaseState* state = m_RunningPhases.Get(label);
  if (!state) return;
  if (state->m_Scheduled) {
    // Only the innermost scheduled phase ends.
    if (m_ScheduledLabels.Count() == 0 || !(m_ScheduledLabels.Last() == label)) return;
    int const index = m_Schedule->OpenPhaseCount() - 1;
    // Unplan reads the phase off the schedule's stack, so it comes before the phase is popped.
    Unplan(index);
    m_Schedule->RunEndPhase(m_Schedule->OpenPhase(index).m_Label);
    m_ScheduledLabels.RemoveLast();
  }
  m_RunningPhases.Remove(label);
  delete state;
}

void mrm_ManagerI::Adopt(mrm_ScheduleI* schedule) {
  omi_BtreeIterator<mrm_Label, mrm_PhaseState*> it(m_RunningPhases);
  for (it.First(); !it.IsDone(); it.Next()) it.CurrentValue()->m_Scheduled = false;
  // The planned pairs index into the old schedule's open phases and would be meaningless in the
  // new one.
  m_PlannedPools = omi_Btree<mrm_Label, mrm_IPair>();
  m_ScheduledLabels.Truncate(0);
  delete m_Schedule;
  m_Schedule = schedule;
}

void mrm_ManagerI::ResetSchedule() {
  if (m_Schedule) m_Schedule->SetStepsRun(0);
}

mrm_PoolUse const* mrm_ManagerI::FindPlannedUse(mrm_Label const& pool, mrm_Label& phase) const {
  mrm_IPair const planned = m_PlannedPools.ConstGet(pool);
  // Index 0 is the root, which no phase of the job enters.
  if (!m_Schedule || planned.m_First < 1) return nullptr;
  // The root has no entry in m_ScheduledLabels, so the phase at stack index 2 has its label at
  // position 1.
  phase = m_ScheduledLabels.At(planned.m_First - 1);
  return &m_Schedule->OpenPhase(planned.m_First).m_PoolUses.At(planned.m_Second);
}

mrm_LargeBlockPool* mrm_ManagerI::FindActivePool(mrm_Label const& pool) const {
  mrm_LargeBlockPool* found = m_Pools.ConstGet(pool);
  return found && found->m_Active ? found : nullptr;
}

mrm_LargeBlockPool* mrm_ManagerI::StartLargeBlockPool(mrm_Label const& pool, mrm_Label const& phase,
                                                      mrm_Capacity const& capacity, int alternative) {
  mrm_PhaseState* state = m_RunningPhases.Get(phase);
  if (!state) return nullptr;
  mrm_LargeBlockPool* existing = m_Pools.Get(pool);
  if (existing && existing->m_Active) return nullptr;
  // Remembers whether this call added the entry, so that a failure takes back no older one.
  bool const listed = state->m_Pools.Insert(pool, 1);
  try {
    if (existing) {
      existing->m_PhaseLabel = phase;
      existing->m_Alternative = alternative;
      existing->m_Capacity = capacity;
      existing->m_Active = true;
      return existing;
    }
    mrm_LargeBlockPool* made = new mrm_LargeBlockPool(m_BlockStore, pool, phase, capacity, alternative);
    try {
      m_Pools.Insert(pool, made);
    } catch (...) {
      delete made;
      throw;
    }
    return made;
  } catch (...) {
    if (listed) state->m_Pools.Remove(pool);
    throw;
  }
}

void mrm_ManagerI::ShutdownLargeBlockPool(mrm_LargeBlockPool* pool) {
  if (!pool || !pool->m_Active) return;
  // The phase may have ended before its pool, in which case there is no list to update.
  if (mrm_PhaseState* state = m_RunningPhases.Get(pool->m_PhaseLabel)) state->m_Pools.Remove(pool->m_Label);
  pool->m_Active = false;
}

mrm_Pool* mrm_ManagerI::StartPool(mrm_Label const& pool, mrm_Label const& phase,
                                  mrm_SmallBlockCapacity const& smallCapacity, mrm_Capacity const& capacity,
                                  int alternative) {
  mrm_LargeBlockPool* provider = StartLargeBlockPool(pool, phase, capacity, alternative);
  if (!provider) return nullptr;
  if (mrm_Pool* small = provider->m_SmallBlockPool) {
    // A provider shut down on its own still holds the accounting block.
    provider->FakeRelease(small->m_AccountingBlock);
    small->m_Capacity = smallCapacity;
    small->m_Consumption.Reset();
    // Blocks allocated before the restart carry the old generation, so freeing them later leaves
    // the reset counts alone.
    ++small->m_Generation;
    return small;
  }
  try {
    provider->m_SmallBlockPool = new mrm_Pool(*provider, smallCapacity);
  } catch (...) {
    // The provider is already in m_Pools, so it is made inactive rather than deleted.
    ShutdownLargeBlockPool(provider);
    throw;
  }
  return provider->m_SmallBlockPool;
}

void mrm_ManagerI::ShutdownPool(mrm_Pool* pool) {
  if (!pool) return;
  pool->m_Provider->FakeRelease(pool->m_AccountingBlock);
  ShutdownLargeBlockPool(pool->m_Provider);
}
