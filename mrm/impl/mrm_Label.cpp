/*
 * Converts labels to and from four ints, compares them word by word and prints them through the
 * printer registered for their type key.
 */
#include "mrm/mrm_Label.h"

#include "mrm/mrm_Manager.h"
#include "typ/aio_StreamShortcuts.h"

void mrm_Label::GenericPrint(aio_ostream& os) const {
  os << int(m_TypeKey) << "/" << int(m_ShortField) << "/" << m_Field[0] << "/" << m_Field[1] << "/" << m_Field[2];
}

void mrm_Label::ReadFrom(int const* words) {
  // Unsigned, so the shift brings in no sign bits: 0x00020001 gives type key 1 and short field 2.
  uint32_t const first = uint32_t(words[0]);
  m_TypeKey = int16_t(uint16_t(first & 0xffffu));
  m_ShortField = int16_t(uint16_t(first >> 16));
  for (int i = 0; i < 3; ++i) m_Field[i] = words[i + 1];
}

void mrm_Label::WriteTo(int* words) const {
  for (int i = 0; i < 4; ++i) words[i] = ConstGetWord(i);
}

bool mrm_Label::operator==(mrm_Label const& other) const {
  for (int i = 0; i < 4; ++i) {
    if (ConstGetWord(i) != other.ConstGetWord(i)) return false;
  }
  return true;
}

aio_ostream& operator<<(aio_ostream& os, mrm_Label const& label) {
  // A null printer leads to the generic form, so a label of an unregistered type still prints.
  if (mrm_LabelPrinter printer = omi_Singleton<mrm_Manager>::Instance().GetPrinterPtr(label.ConstGetTypeKey())) {
    printer(os, label);
  } else {
    os << "[?noLabelPrinterLoaded:";
    label.GenericPrint(os);
    os << "]";
  }
  return os;
}
