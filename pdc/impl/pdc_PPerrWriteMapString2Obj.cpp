/*
 * Prints a map with string keys between braces, which the constructor opens and the destructor
 * closes. Each entry starts with its key and ": ", followed by an object writer's block or a NULL
 * line.
 */
#include "pdc/pdc_PPerrWriteMapString2Obj.h"

#include "pdc/pdc_PPerrMementoWrite.h"
#include "pdc/pdc_print.h"

pdc_PPerrWriteMapString2Obj::pdc_PPerrWriteMapString2Obj(cls_ClassRegistrar const& registrar,
                                                         pnt_PrettyPrint& printer)
    : m_Registrar(&registrar), m_Printer(&printer) {
  pdc_openBlock(*m_Printer, "{ ");
}

pdc_PPerrWriteMapString2Obj::~pdc_PPerrWriteMapString2Obj() { pdc_closeBlock(*m_Printer, "}"); }

cls_MementoWrite* pdc_PPerrWriteMapString2Obj::MakeWriteObj(cow_String const& key, unsigned classId,
                                                            cls_Uid const&) {
  // Keys take the same path as text values, so escape characters in them become visible.
  pdc_printText(*m_Printer, key);
  *m_Printer << ": ";
  return new pdc_PPerrMementoWrite(*m_Registrar, classId, m_Printer);
}

void pdc_PPerrWriteMapString2Obj::WriteNull(cow_String const& key, unsigned classId) {
  pdc_printText(*m_Printer, key);
  *m_Printer << ": ";
  pdc_printNull(*m_Printer, *m_Registrar, classId);
}
