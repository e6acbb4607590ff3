#ifndef PDC_PDC_PPERRWRITELISTPRIM_H
#define PDC_PDC_PPERRWRITELISTPRIM_H

#include "cls/cls_WriteCollection.h"
#include "pdc/pdc_print.h"
#include "pnt/pnt_PrettyPrint.h"
#include "typ/plintor_api.h"

// Prints a list of values as a bracketed block, one value per line whatever
// the values per row; a list of more than one value per row ends with an
// empty line. A bool prints as T or F. The printer must outlive the writer.
template <class T>
class pdc_PPerrWriteListPrim : public cls_WriteListPrim<T> {
 public:
  // Prints "[" on a line of its own and goes one level in.
  pdc_PPerrWriteListPrim(pnt_PrettyPrint& printer, int valuesPerRow)
      : m_Printer(&printer), m_ValuesPerRow(valuesPerRow) {
    pdc_openBlock(*m_Printer, "[");
  }
  pdc_PPerrWriteListPrim(pdc_PPerrWriteListPrim const&) = delete;
  pdc_PPerrWriteListPrim& operator=(pdc_PPerrWriteListPrim const&) = delete;
  // One level out, "]".
  ~pdc_PPerrWriteListPrim() override {
    if (m_ValuesPerRow > 1) *m_Printer << pnt_PrettyPrint::NewLine;
    pdc_closeBlock(*m_Printer, "]");
  }

  // Nothing for a count of 0 or less.
  void WriteBlock(T const* values, int count) override {
    for (int i = 0; i < count; ++i) WriteValue(values[i]);
  }
  void WriteValue(T const& value) override {
    pdc_printValue(*m_Printer, value);
    *m_Printer << pnt_PrettyPrint::NewLine;
  }

 private:
  pnt_PrettyPrint* m_Printer;
  int m_ValuesPerRow;
};

extern template class PLINTOR_API pdc_PPerrWriteListPrim<int>;
extern template class PLINTOR_API pdc_PPerrWriteListPrim<unsigned int>;
extern template class PLINTOR_API pdc_PPerrWriteListPrim<double>;
extern template class PLINTOR_API pdc_PPerrWriteListPrim<float>;
extern template class PLINTOR_API pdc_PPerrWriteListPrim<bool>;
extern template class PLINTOR_API pdc_PPerrWriteListPrim<cow_String>;

#endif
