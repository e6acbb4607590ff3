#ifndef PDC_PDC_PPERRWRITEMAPSTRING2PRIM_H
#define PDC_PDC_PPERRWRITEMAPSTRING2PRIM_H

#include "cls/cls_WriteCollection.h"
#include "pdc/pdc_print.h"
#include "pnt/pnt_PrettyPrint.h"
#include "typ/plintor_api.h"

// Prints a string-keyed map of values as a block in braces, one
// "key: value" line per entry. The printer must outlive the writer.
template <class T>
class pdc_PPerrWriteMapString2Prim : public cls_WriteMapString2Prim<T> {
 public:
  // Prints "{" on a line of its own and goes one level in.
  explicit pdc_PPerrWriteMapString2Prim(pnt_PrettyPrint& printer) : m_Printer(&printer) {
    pdc_openBlock(*m_Printer, "{");
  }
  pdc_PPerrWriteMapString2Prim(pdc_PPerrWriteMapString2Prim const&) = delete;
  pdc_PPerrWriteMapString2Prim& operator=(pdc_PPerrWriteMapString2Prim const&) = delete;
  // One level out, "}".
  ~pdc_PPerrWriteMapString2Prim() override { pdc_closeBlock(*m_Printer, "}"); }

  void Write(cow_String const& key, T const& value) override {
    pdc_printText(*m_Printer, key);
    *m_Printer << ": ";
    pdc_printValue(*m_Printer, value);
    *m_Printer << pnt_PrettyPrint::NewLine;
  }

 private:
  pnt_PrettyPrint* m_Printer;
};

extern template class PLINTOR_API pdc_PPerrWriteMapString2Prim<cow_String>;
extern template class PLINTOR_API pdc_PPerrWriteMapString2Prim<double>;
extern template class PLINTOR_API pdc_PPerrWriteMapString2Prim<float>;
extern template class PLINTOR_API pdc_PPerrWriteMapString2Prim<int>;
extern template class PLINTOR_API pdc_PPerrWriteMapString2Prim<unsigned int>;

#endif
