#include "mrm/mrm_Manager.h"

#include "mrm/impl/mrm_GrowArray.h"

template class omi_SingletonBase<mrm_Manager>;
template class omi_Singleton<mrm_Manager>;

// The singleton base has recorded the instance by now, so code run from
// here already finds the manager.
mrm_Manager::mrm_Manager() : m_Printers(new mrm_GrowArray<mrm_LabelPrinter>) {
  try {
    m_Printers->Fill(kPrinterSlots, nullptr);
  } catch (...) {
    delete m_Printers;
    throw;
  }
}

mrm_Manager::~mrm_Manager() { delete m_Printers; }

void mrm_Manager::RegisterLabelPrinter(short const& typeKey, mrm_LabelPrinter const& printer) {
  if (typeKey < 0 || typeKey >= kPrinterSlots) return;
  m_Printers->At(typeKey) = printer;
}

mrm_LabelPrinter mrm_Manager::GetPrinterPtr(short const& typeKey) const {
  if (typeKey < 0 || typeKey >= kPrinterSlots) return nullptr;
  return m_Printers->At(typeKey);
}
