// The schedule report. Its text is read by developers and job logs, so it
// stays as it is to the character. Amounts are in print units; endl ends a
// line and flushes, a line feed inside a text does not flush.

#include "mrm/impl/mrm_ScheduleI.h"
#include "typ/aio_StreamShortcuts.h"

// Writes the schedule as text and changes nothing in it. Print goes from the general to the
// particular: the state, the milestones through PrintMilestone, the critical path, then the phase
// tree, which PrintPhaseNode walks from the root. The m_Analyzed flag steers all three methods.
// Before the analysis the figures for milestones and phases and the critical path are left out,
// and the tree lists every alternative; afterwards they appear, and the tree shows just the
// selected alternative of a pool.
void mrm_ScheduleI::Print(aio_ostream& os) const {
  os << "\n\nmrm_Schedule --> Begin print\n\n";
  if (m_Analyzed) {
    if (m_Finalized) {
      os << mrm_Tab(2) << "Has been Finalized ";
    } else {
      os << "Has been analyzed, last ";
    }
    os << mrm_Tab(2) << "at Milestone Number " << m_LastMilestone << ",  " << m_MilestoneNames.At(m_LastMilestone)
       << "\n\n";
  } else {
    os << mrm_Tab(2) << "Not analyzed\n";
  }
  os << mrm_Tab(2) << "Milestone definitions: \n";
  for (int m = 0; m < MilestoneCount(); ++m) PrintMilestone(m, os);
  os << endl;
  if (m_Analyzed) {
    os << mrm_Tab(2) << "The critical phase path is:\n";
    for (int i = 0; i < m_CriticalPath.Count(); ++i) {
      mrm_PhaseNode const& phase = *m_CriticalPath.At(i);
      os << mrm_Tab(2) << "  Phase: " << phase.m_Label << "    Inclusive=";
      os.print_double(InPrintUnits(phase.m_Inclusive.ConstGetHi())) << "    Exclusive =";
      os.print_double(InPrintUnits(phase.m_Exclusive.ConstGetHi())) << endl;
    }
    os << "\n";
  }
  os << mrm_Tab(2) << "The complete schedule follows\n";
  if (m_Analyzed) {
    os << "  Note: the alts are resolved (has been analyzed/finalized) and only selected alts are shown\n";
  }
  os << mrm_Tab(2) << "Phase Inclusion is indicated by indentation\n\n";
  // Index 0 is the root even while the walk has deeper phases open, so the report covers the whole
  // tree.
  PrintPhaseNode(*m_PhaseStack.At(0), os, mrm_Tab(4), true);
  os << "mrm_Schedule --> End print\n\n";
}

// m indexes the names, copy sources and maps with no test here; the loop in Print keeps it below
// MilestoneCount().
void mrm_ScheduleI::PrintMilestone(int m, aio_ostream& os) const {
  os << endl << mrm_Tab(4) << "Milestone Number " << m << "  Tag=" << m_MilestoneNames.At(m);
  // Only Analyze records needs; XFinalize alone does not.
  if (m_Analyzed && m < m_MilestoneCapacities.Count()) {
    os << "  Memory=";
    os.print_double(InPrintUnits(m_MilestoneCapacities.At(m).ConstGetHi()));
  }
  os << endl;
  // The test is against -1 because 0 is a valid source milestone.
  if (m_CopiedFrom.At(m) != -1) os << mrm_Tab(4) << "    (Copied from milestone " << m_CopiedFrom.At(m) << "  )\n";
  // Descending label order.
  omi_BtreeIterator<mrm_Label, int> it(*m_MilestoneMaps.At(m));
  for (it.First(); !it.IsDone(); it.Next()) {
    os << mrm_Tab(4) << "   " << it.CurrentKey() << "--> alt " << it.CurrentValue() << endl;
  }
  os << endl;
}

void mrm_ScheduleI::PrintPhaseNode(mrm_PhaseNode const& phase, aio_ostream& os, mrm_Tab tab, bool recursive) const {
  os << tab << "Phase: " << phase.m_Label;
  if (m_Analyzed) {
    os << "        Inclusive=";
    os.print_double(InPrintUnits(phase.m_Inclusive.ConstGetHi())) << "  Exclusive =";
    os.print_double(InPrintUnits(phase.m_Exclusive.ConstGetHi()));
  }
  os << endl;
  for (int i = 0; i < phase.m_PoolUses.Count(); ++i) {
    mrm_PoolUse const& use = phase.m_PoolUses.At(i);
    for (int j = 0; j < use.m_Alts.Count(); ++j) {
      // With three alternatives and m_SelectedAlt at 1, j = 0 and j = 2 are skipped and one line
      // ending in Alt=1 remains.
      if (m_Analyzed && j != use.m_SelectedAlt) continue;
      mrm_Capacity const& alt = use.m_Alts.At(j);
      os << tab << "        " << use.m_Label << "   Lo=";
      os.print_double(InPrintUnits(alt.ConstGetLo())) << "   Hi=";
      os.print_double(InPrintUnits(alt.ConstGetHi()));
      // Alternative 0 gets no suffix, so a line without Alt= stands for it.
      if (j != 0) os << "   Alt=" << j;
      os << endl;
      if (use.m_Kind == mrm_PoolUse::kSmallBlock) {
        // Shares index j with m_Alts, so a small-block pool's two arrays must stay in step.
        mrm_SmallBlockCapacity const& small = use.m_SmallBlockAlts.At(j);
        os << tab << "         on small block pool:  " << "outToClientHi=";
        os.print_double(InPrintUnits(small.ConstGetOutToClientHi())) << "   outToClientLo=";
        os.print_double(InPrintUnits(small.ConstGetOutToClientLo())) << "   overheadFactor=";
        // The factor as the caller set it, in no unit.
        os.print_double(small.ConstGetOverheadFactor()) << "   overheadMin=";
        os.print_double(InPrintUnits(small.ConstGetOverheadMin())) << endl;
      }
    }
  }
  if (!recursive) return;
  for (int i = 0; i < phase.m_Children.Count(); ++i) {
    // Four more spaces per level: Print starts the root at 4, so its children print at 8 and their
    // children at 12.
    PrintPhaseNode(*phase.m_Children.At(i), os, mrm_Tab(tab.m_Count + 4), true);
  }
}
