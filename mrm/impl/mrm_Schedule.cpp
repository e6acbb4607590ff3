/*
 * Gives clients the schedule as a thin handle whose calls go to one mrm_ScheduleI. The handle owns
 * that object until mrm_Manager::Adopt hands it to the manager and clears m_Owns. Later calls
 * through the handle still reach the same object, so they are valid just as long as the manager
 * keeps it.
 */
#include "mrm/mrm_Schedule.h"

#include "mrm/impl/mrm_ScheduleI.h"

mrm_Schedule::mrm_Schedule() : m_Impl(new mrm_ScheduleI), m_Owns(1) {}

mrm_Schedule::~mrm_Schedule() {
  // After adoption the manager deletes the implementation, so a delete here as well would free it
  // twice.
  if (m_Owns) delete m_Impl;
}

void mrm_Schedule::BeginPhase(mrm_Label const& label) { m_Impl->BeginPhase(label); }

void mrm_Schedule::EndPhase() { m_Impl->EndPhase(); }

void mrm_Schedule::AddLargeBlockPool(mrm_Label const& pool, mrm_Capacity const& capacity, int alt) {
  m_Impl->AddLargeBlockPool(pool, capacity, alt);
}

void mrm_Schedule::AddPool(mrm_Label const& pool, mrm_SmallBlockCapacity const& capacity, int alt) {
  m_Impl->AddPool(pool, capacity, alt);
}

void mrm_Schedule::NameMilestone(int number, char const* name) { m_Impl->NameMilestone(number, name); }

void mrm_Schedule::DefMilestone(int m, mrm_Label const& pool, int alt) { m_Impl->DefMilestone(m, pool, alt); }

void mrm_Schedule::DefHigherMilestone(int m, int lower) { m_Impl->DefHigherMilestone(m, lower); }

mrm_Capacity mrm_Schedule::GetMilestoneCapacity(int m) const { return m_Impl->GetMilestoneCapacity(m); }

void mrm_Schedule::SetPrintUnits(double units) { m_Impl->SetPrintUnits(units); }

double mrm_Schedule::InPrintUnits(double x) const { return m_Impl->InPrintUnits(x); }

void mrm_Schedule::Analyze() { m_Impl->Analyze(); }

void mrm_Schedule::Finalize(int m) { m_Impl->Finalize(m); }

void mrm_Schedule::XFinalize(int m) { m_Impl->XFinalize(m); }

void mrm_Schedule::Print(aio_ostream& os) const { m_Impl->Print(os); }
