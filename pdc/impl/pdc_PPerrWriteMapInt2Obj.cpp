/*
 * Prints a map with int keys between braces, which the constructor opens and the destructor
 * closes. Each entry starts with its key and ": "; the object's own writer, or the NULL line, then
 * completes it.
 */
#include "pdc/pdc_PPerrWriteMapInt2Obj.h"

#include "pdc/pdc_PPerrMementoWrite.h"
#include "pdc/pdc_print.h"

pdc_PPerrWriteMapInt2Obj::pdc_PPerrWriteMapInt2Obj(cls_ClassRegistrar const& registrar, pnt_PrettyPrint& printer)
    : m_Registrar(&registrar), m_Printer(&printer) {
  pdc_openBlock(*m_Printer, "{");
}

pdc_PPerrWriteMapInt2Obj::~pdc_PPerrWriteMapInt2Obj() { pdc_closeBlock(*m_Printer, "}"); }

cls_MementoWrite* pdc_PPerrWriteMapInt2Obj::MakeWriteObj(int const& key, unsigned classId, cls_Uid const&) {
  *m_Printer << key << ": ";
  return new pdc_PPerrMementoWrite(*m_Registrar, classId, m_Printer);
}

void pdc_PPerrWriteMapInt2Obj::WriteNull(int const& key, unsigned classId) {
  *m_Printer << key << ": ";
  pdc_printNull(*m_Printer, *m_Registrar, classId);
}
