#include "mrm/mrm_Manager.h"

#include "mrm/impl/mrm_GrowArray.h"
#include "mrm/impl/mrm_ManagerI.h"
#include "mrm/mrm_Schedule.h"

template class omi_SingletonBase<mrm_Manager>;
template class omi_Singleton<mrm_Manager>;

// The singleton base has recorded the instance by now, so the implementation
// object finds the manager and its printer table.
mrm_Manager::mrm_Manager() : m_Impl(nullptr), m_Printers(new mrm_GrowArray<mrm_LabelPrinter>) {
  try {
    m_Printers->Fill(kPrinterSlots, nullptr);
    m_Impl = new mrm_ManagerI;
  } catch (...) {
    delete m_Printers;
    throw;
  }
}

mrm_Manager::~mrm_Manager() {
  delete m_Impl;
  delete m_Printers;
}

void mrm_Manager::RegisterLabelPrinter(short const& typeKey, mrm_LabelPrinter const& printer) {
  if (typeKey < 0 || typeKey >= kPrinterSlots) return;
  m_Printers->At(typeKey) = printer;
}

mrm_LabelPrinter mrm_Manager::GetPrinterPtr(short const& typeKey) const {
  if (typeKey < 0 || typeKey >= kPrinterSlots) return nullptr;
  return m_Printers->At(typeKey);
}

void mrm_Manager::BeginPhase(mrm_Label const& label) { m_Impl->BeginPhase(label); }

void mrm_Manager::SpotBeginPhase(mrm_Label const& label) { m_Impl->SpotBeginPhase(label); }

void mrm_Manager::EndPhase(mrm_Label const& label) { m_Impl->EndPhase(label); }

void mrm_Manager::Adopt(mrm_Schedule& schedule) {
  if (!schedule.m_Owns) return;
  m_Impl->Adopt(schedule.m_Impl);
  schedule.m_Owns = 0;
}

mrm_Consumption mrm_Manager::ConstGetJobConsumption() const { return m_Impl->ConstGetBlockStore().ConstGetTotal(); }

void mrm_Manager::TestReboot() {
  // The new state first, so that a failed allocation keeps the old one.
  mrm_ManagerI* fresh = new mrm_ManagerI;
  delete m_Impl;
  m_Impl = fresh;
}

void mrm_Manager::TestResetSchedule() { m_Impl->ResetSchedule(); }
