#ifndef PDC_PDC_PPERRWRITEMAPINT2PRIM_H
#define PDC_PDC_PPERRWRITEMAPINT2PRIM_H

#include <type_traits>

#include "cls/cls_WriteCollection.h"
#include "pdc/pdc_print.h"
#include "pnt/pnt_PrettyPrint.h"
#include "typ/plintor_api.h"

// Prints an int-keyed map of values as a block in braces, one "key: value"
// line per entry. The printer must outlive the writer.
template <class T>
class pdc_PPerrWriteMapInt2Prim : public cls_WriteMapInt2Prim<T> {
 public:
  // Prints "{" on a line of its own and goes one level in.
  explicit pdc_PPerrWriteMapInt2Prim(pnt_PrettyPrint& printer) : m_Printer(&printer) {
    pdc_openBlock(*m_Printer, "{");
  }
  pdc_PPerrWriteMapInt2Prim(pdc_PPerrWriteMapInt2Prim const&) = delete;
  pdc_PPerrWriteMapInt2Prim& operator=(pdc_PPerrWriteMapInt2Prim const&) = delete;
  // One level out, "}".
  ~pdc_PPerrWriteMapInt2Prim() override { pdc_closeBlock(*m_Printer, "}"); }

  // A text entry ends with the printer's endl (everything pending printed,
  // a newline written straight to the stream, the stream flushed), any
  // other with a forced break.
  void Write(int const& key, T const& value) override {
    *m_Printer << key << ": ";
    pdc_printValue(*m_Printer, value);
    if constexpr (std::is_same_v<T, cow_String>) {
      endl(*m_Printer);
    } else {
      *m_Printer << pnt_PrettyPrint::NewLine;
    }
  }

 private:
  pnt_PrettyPrint* m_Printer;
};

extern template class PLINTOR_API pdc_PPerrWriteMapInt2Prim<double>;
extern template class PLINTOR_API pdc_PPerrWriteMapInt2Prim<float>;
extern template class PLINTOR_API pdc_PPerrWriteMapInt2Prim<int>;
extern template class PLINTOR_API pdc_PPerrWriteMapInt2Prim<cow_String>;
extern template class PLINTOR_API pdc_PPerrWriteMapInt2Prim<unsigned int>;

#endif
