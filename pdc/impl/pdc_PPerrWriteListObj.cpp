/*
 * Prints a list of objects between "[" and "]", opened by the constructor and closed by the
 * destructor. Element writers share the printer, so each must be destroyed before the next element
 * or the list's end.
 */
#include "pdc/pdc_PPerrWriteListObj.h"

#include "pdc/pdc_PPerrMementoWrite.h"
#include "pdc/pdc_print.h"

pdc_PPerrWriteListObj::pdc_PPerrWriteListObj(cls_ClassRegistrar const& registrar, int count, pnt_PrettyPrint& printer)
    : m_Registrar(&registrar), m_Count(count), m_Printer(&printer) {
  pdc_openBlock(*m_Printer, "[");
}

pdc_PPerrWriteListObj::~pdc_PPerrWriteListObj() { pdc_closeBlock(*m_Printer, "]"); }

cls_MementoWrite* pdc_PPerrWriteListObj::MakeWriteObj(unsigned classId, cls_Uid const&) {
  return new pdc_PPerrMementoWrite(*m_Registrar, classId, m_Printer);
}

void pdc_PPerrWriteListObj::WriteNull(unsigned classId) { pdc_printNull(*m_Printer, *m_Registrar, classId); }
