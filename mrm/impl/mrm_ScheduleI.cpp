/*
 * Builds a schedule's phase tree and milestone maps, then lets the manager walk the tree while the
 * job runs. BeginPhase and EndPhase move m_PhaseStack during definition, and RunBeginPhase and
 * RunEndPhase move the same stack during the run, with the root at the bottom throughout. A
 * milestone maps pool labels to alternatives, and it has to be named and given its pairs before
 * AddAlternative accepts the alternatives above 0 that it refers to.
 */
#include "mrm/impl/mrm_ScheduleI.h"

#include <cstring>

#include "mrm/mrm_JobPhaseLabel.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_ToLargeCapacity.h"

mrm_ScheduleI::mrm_ScheduleI()
    : m_Analyzed(false),
      m_Finalized(false),
      m_LastMilestone(-1),
      m_StepsRun(0),
      m_PrintUnits(1.0),
      m_InversePrintUnits(1.0) {
  m_OpenPhases.SetNullValue(0);
  m_OpenPools.SetNullValue(0);
  // -1 lies below any valid alternative, so a pool that no milestone mentions fails the check in
  // AddAlternative for alternatives above 0.
  m_HighestAlt.SetNullValue(-1);
  mrm_PhaseNode* root = new mrm_PhaseNode(mrm_JobPhaseLabel());
  try {
    m_PhaseStack.Append(root);
  } catch (...) {
    delete root;
    throw;
  }
}

mrm_ScheduleI::~mrm_ScheduleI() {
  // Deleting the root deletes the whole tree; the other stack entries are owned by their parents.
  delete m_PhaseStack.At(0);
  for (int i = 0; i < m_MilestoneMaps.Count(); ++i) delete m_MilestoneMaps.At(i);
  for (int i = 0; i < m_MilestoneNames.Count(); ++i) mem_Free(m_MilestoneNames.At(i));
}

void mrm_ScheduleI::BeginPhase(mrm_Label const& label) {
  if (m_OpenPhases.IsMember(label)) return;
  mrm_PhaseNode& current = *m_PhaseStack.Last();
  // A closed step label may come again at the top level, while below it siblings need distinct
  // labels for FindChild to tell them apart.
  if (m_PhaseStack.Count() == 1) {
    if (label.ConstGetTypeKey() != mrm_StepPhaseLabel::TypeKey()) return;
  } else if (current.FindChild(label)) {
    return;
  }
  // Room first, so that nothing is half done when an allocation fails.
  m_PhaseStack.EnsureCapacity(m_PhaseStack.Count() + 1);
  current.m_Children.EnsureCapacity(current.m_Children.Count() + 1);
  mrm_PhaseNode* node = new mrm_PhaseNode(label);
  try {
    m_OpenPhases.Insert(label, 1);
  } catch (...) {
    delete node;
    throw;
  }
  current.m_Children.Append(node);
  m_PhaseStack.Append(node);
}

void mrm_ScheduleI::EndPhase() {
  if (m_PhaseStack.Count() <= 1) return;
  mrm_PhaseNode const& current = *m_PhaseStack.Last();
  for (int i = 0; i < current.m_PoolUses.Count(); ++i) m_OpenPools.Remove(current.m_PoolUses.At(i).m_Label);
  m_OpenPhases.Remove(current.m_Label);
  m_PhaseStack.RemoveLast();
}

void mrm_ScheduleI::AddLargeBlockPool(mrm_Label const& pool, mrm_Capacity const& capacity, int alt) {
  AddAlternative(pool, mrm_PoolUse::kLargeBlock, capacity, nullptr, alt);
}

void mrm_ScheduleI::AddPool(mrm_Label const& pool, mrm_SmallBlockCapacity const& capacity, int alt) {
  AddAlternative(pool, mrm_PoolUse::kSmallBlock, mrm_ToLargeCapacity(capacity), &capacity, alt);
}

void mrm_ScheduleI::AddAlternative(mrm_Label const& pool, int kind, mrm_Capacity const& capacity,
                                   mrm_SmallBlockCapacity const* small, int alt) {
  // Alternatives above 0 exist only once a milestone has named them.
  if (alt != 0 && m_HighestAlt.ConstGet(pool) < alt) return;
  mrm_PhaseNode& current = *m_PhaseStack.Last();
  mrm_PoolUse* use = current.FindPoolUse(pool);
  if (!use) {
    if (alt != 0) return;
    // The use is filled and its room reserved before it joins the phase, so a failed allocation
    // leaves no half-made use there.
    mrm_PoolUse fresh(pool, kind);
    fresh.m_Alts.Append(capacity);
    if (small) fresh.m_SmallBlockAlts.Append(*small);
    current.m_PoolUses.EnsureCapacity(current.m_PoolUses.Count() + 1);
    m_OpenPools.Insert(pool, 1);
    current.m_PoolUses.Append(std::move(fresh));
    return;
  }
  // Alternatives come in order 0, 1, 2 ... and never shrink.
  if (use->m_Kind != kind || alt != use->m_Alts.Count()) return;
  // Growth is judged on the stated client bytes for small-block pools, not on the conversion.
  // After a bound of 100, another 100 passes and 80 is dropped.
  if (alt > 0) {
    double const previous =
        small ? use->m_SmallBlockAlts.At(alt - 1).ConstGetOutToClientHi() : use->m_Alts.At(alt - 1).ConstGetHi();
    double const next = small ? small->ConstGetOutToClientHi() : capacity.ConstGetHi();
    if (!(previous <= next)) return;
  }
  // Both arrays get their room before either grows, which keeps their lengths equal if an
  // allocation fails.
  use->m_Alts.EnsureCapacity(alt + 1);
  if (small) use->m_SmallBlockAlts.EnsureCapacity(alt + 1);
  use->m_Alts.Append(capacity);
  if (small) use->m_SmallBlockAlts.Append(*small);
}

// The number passed is not used: a milestone's number is its position in the arrays, so the first
// one named is 0.
void mrm_ScheduleI::NameMilestone(int, char const* name) {
  int const n = MilestoneCount() + 1;
  m_MilestoneMaps.EnsureCapacity(n);
  m_MilestoneNames.EnsureCapacity(n);
  m_CopiedFrom.EnsureCapacity(n);
  char* copy = nullptr;
  if (name) {
    size_t const size = std::strlen(name) + 1;
    copy = static_cast<char*>(mem_OperatorNewThrow(size));
    std::memcpy(copy, name, size);
  }
  LabelMap* map;
  try {
    map = new LabelMap;
  } catch (...) {
    mem_Free(copy);
    throw;
  }
  map->SetNullValue(-1);
  m_MilestoneMaps.Append(map);
  m_MilestoneNames.Append(copy);
  m_CopiedFrom.Append(-1);
}

void mrm_ScheduleI::DefMilestone(int m, mrm_Label const& pool, int alt) {
  // Pairs are taken for the newest milestone alone: with three named, m must be 2.
  if (m != MilestoneCount() - 1 || m < 0 || alt < 0) return;
  LabelMap& map = *m_MilestoneMaps.At(m);
  bool const added = map.Insert(pool, alt);
  if (!added) map.Get(pool) = alt;
  if (m_HighestAlt.IsMember(pool)) {
    int& highest = m_HighestAlt.Get(pool);
    if (highest < alt) highest = alt;
    return;
  }
  try {
    m_HighestAlt.Insert(pool, alt);
  } catch (...) {
    // Taking the pair out again keeps the map from naming an alternative that m_HighestAlt does
    // not know.
    if (added) map.Remove(pool);
    throw;
  }
}

void mrm_ScheduleI::DefHigherMilestone(int m, int lower) {
  if (!IsMilestone(m) || !IsMilestone(lower)) return;
  // The pairs join a copy, which replaces the map once complete.
  LabelMap* merged = new LabelMap(*m_MilestoneMaps.At(m));
  try {
    omi_BtreeIterator<mrm_Label, int> it(*m_MilestoneMaps.At(lower));
    // Insert keeps pairs already present, so m's own choice wins: if m maps a pool to 2 and lower
    // maps it to 1, the result is 2.
    for (it.First(); !it.IsDone(); it.Next()) merged->Insert(it.CurrentKey(), it.CurrentValue());
  } catch (...) {
    delete merged;
    throw;
  }
  delete m_MilestoneMaps.At(m);
  m_MilestoneMaps.At(m) = merged;
  // Finalize passes over m for a step whose best milestone so far is below this one.
  m_CopiedFrom.At(m) = lower;
}

mrm_Capacity mrm_ScheduleI::GetMilestoneCapacity(int m) const {
  if (m < 0 || m >= m_MilestoneCapacities.Count()) return mrm_Capacity();
  return m_MilestoneCapacities.At(m);
}

void mrm_ScheduleI::SetPrintUnits(double units) {
  m_PrintUnits = units;
  m_InversePrintUnits = 1.0 / units;
}

bool mrm_ScheduleI::RunBeginPhase(mrm_Label const& label) {
  if (m_OpenPhases.IsMember(label)) return false;
  mrm_PhaseNode& current = *m_PhaseStack.Last();
  mrm_PhaseNode* next;
  if (m_PhaseStack.Count() == 1) {
    // Steps enter the top-level phases in turn, whatever their numbers.
    if (label.ConstGetTypeKey() != mrm_StepPhaseLabel::TypeKey()) return false;
    // With two top-level phases, the third step finds m_StepsRun at 2 and is refused.
    if (m_StepsRun >= current.m_Children.Count()) return false;
    next = current.m_Children.At(m_StepsRun);
    m_PhaseStack.Append(next);
    ++m_StepsRun;
    return true;
  }
  next = current.FindChild(label);
  if (!next) return false;
  m_PhaseStack.Append(next);
  return true;
}

bool mrm_ScheduleI::RunEndPhase(mrm_Label const& label) {
  // The root stays: it is the job phase, which outlives the walk.
  if (m_PhaseStack.Count() <= 1 || !(m_PhaseStack.Last()->m_Label == label)) return false;
  // m_StepsRun stays as it is, so the next step enters the following top-level phase.
  m_PhaseStack.RemoveLast();
  return true;
}
