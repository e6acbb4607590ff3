// The analysis and finalisation of a schedule. Only the hi bounds take
// part: a phase's own pools live for the whole phase and its sub-phases run
// one after another, so a phase needs its own pools plus its largest child.

#include "mrm/impl/mrm_ScheduleI.h"

void mrm_ScheduleI::AnalyzeExcl(mrm_PhaseNode& phase, LabelMap const& milestone) {
  phase.m_Exclusive.SetZero();
  for (int i = 0; i < phase.m_PoolUses.Count(); ++i) {
    mrm_PoolUse& use = phase.m_PoolUses.At(i);
    int const n = use.m_Alts.Count();
    int chosen = 0;
    if (n >= 2) {
      // A missing entry reads -1; it and any other negative one count as 0.
      chosen = milestone.ConstGet(use.m_Label);
      if (chosen < 0) chosen = 0;
      if (chosen > n - 1) chosen = n - 1;
    }
    use.m_SelectedAlt = chosen;
    phase.m_Exclusive.AddHi(use.m_Alts.At(chosen));
  }
}

void mrm_ScheduleI::Analyze1(mrm_PhaseNode& phase, LabelMap const& milestone) {
  AnalyzeExcl(phase, milestone);
  phase.m_Inclusive.SetZero();
  for (int i = 0; i < phase.m_Children.Count(); ++i) {
    mrm_PhaseNode& child = *phase.m_Children.At(i);
    Analyze1(child, milestone);
    phase.m_Inclusive.RaiseHi(child.m_Inclusive);
  }
  phase.m_Inclusive.AddHi(phase.m_Exclusive);
}

void mrm_ScheduleI::AnalyzeAtMilestone(int m) {
  if (!IsMilestone(m)) return;
  Analyze1(*m_PhaseStack.At(0), *m_MilestoneMaps.At(m));
  m_LastMilestone = m;
  m_Analyzed = true;
}

void mrm_ScheduleI::Analyze() {
  m_MilestoneCapacities.EnsureCapacity(m_MilestoneCapacities.Count() + MilestoneCount());
  for (int m = 0; m < MilestoneCount(); ++m) {
    AnalyzeAtMilestone(m);
    m_MilestoneCapacities.Append(m_PhaseStack.At(0)->m_Inclusive);
  }
}

void mrm_ScheduleI::Finalize(int m) {
  // The budget is the need that Analyze recorded for m.
  if (!m_Analyzed || !IsMilestone(m) || m >= m_MilestoneCapacities.Count()) return;
  mrm_PhaseNode& root = *m_PhaseStack.At(0);
  AnalyzeExcl(root, *m_MilestoneMaps.At(m));
  double const remaining = m_MilestoneCapacities.At(m).ConstGetHi() - root.m_Exclusive.ConstGetHi();
  root.m_Inclusive.SetZero();
  // Each step runs at the highest milestone that fits; m itself is never
  // tested, so a step that does not fit even there stays at m.
  for (int i = 0; i < root.m_Children.Count(); ++i) {
    mrm_PhaseNode& step = *root.m_Children.At(i);
    int best = m;
    int lastAnalyzed = -1;
    for (int k = m + 1; k < MilestoneCount(); ++k) {
      if (m_CopiedFrom.At(k) > best) continue;
      Analyze1(step, *m_MilestoneMaps.At(k));
      lastAnalyzed = k;
      if (step.m_Inclusive.ConstGetHi() <= remaining) best = k;
    }
    if (best != lastAnalyzed) Analyze1(step, *m_MilestoneMaps.At(best));
    root.m_Inclusive.RaiseHi(step.m_Inclusive);
  }
  root.m_Inclusive.AddHi(root.m_Exclusive);
  AppendCriticalPath();
  m_Finalized = true;
  m_LastMilestone = m;
}

void mrm_ScheduleI::XFinalize(int m) {
  if (!IsMilestone(m)) return;
  AnalyzeAtMilestone(m);
  AppendCriticalPath();
  m_Finalized = true;
  m_LastMilestone = m;
}

void mrm_ScheduleI::AppendCriticalPath() {
  // The path is gathered first, so a failed allocation appends none of it.
  mrm_GrowArray<mrm_PhaseNode*> path;
  mrm_PhaseNode* phase = m_PhaseStack.At(0);
  path.Append(phase);
  while (phase->m_Children.Count() > 0) {
    // The first child of the greatest need; the first child when none needs
    // anything.
    mrm_PhaseNode* pick = phase->m_Children.At(0);
    double most = 0.0;
    for (int i = 0; i < phase->m_Children.Count(); ++i) {
      mrm_PhaseNode* child = phase->m_Children.At(i);
      if (child->m_Inclusive.ConstGetHi() > most) {
        most = child->m_Inclusive.ConstGetHi();
        pick = child;
      }
    }
    path.Append(pick);
    phase = pick;
  }
  m_CriticalPath.EnsureCapacity(m_CriticalPath.Count() + path.Count());
  for (int i = 0; i < path.Count(); ++i) m_CriticalPath.Append(path.At(i));
}
