#ifndef PDC_PDC_PPERRWRITELISTOBJ_H
#define PDC_PDC_PPERRWRITELISTOBJ_H

#include "cls/cls_WriteCollection.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;
class pnt_PrettyPrint;

// Prints a list of objects as a bracketed block, each element's printout
// (from its header on) in turn. The registrar and the printer must outlive
// the writer.
class PLINTOR_API pdc_PPerrWriteListObj : public cls_WriteListObj {
 public:
  // Prints "[" on a line of its own and goes one level in. The count is
  // kept, not used.
  pdc_PPerrWriteListObj(cls_ClassRegistrar const& registrar, int count, pnt_PrettyPrint& printer);
  pdc_PPerrWriteListObj(pdc_PPerrWriteListObj const&) = delete;
  pdc_PPerrWriteListObj& operator=(pdc_PPerrWriteListObj const&) = delete;
  // One level out, "]".
  ~pdc_PPerrWriteListObj() override;

  // A printing writer of the element's class.
  cls_MementoWrite* MakeWriteObj(unsigned classId, cls_Uid const& uid) override;
  // "NULL", with the class name in brackets when it is registered.
  void WriteNull(unsigned classId) override;

 private:
  cls_ClassRegistrar const* m_Registrar;
  [[maybe_unused]] int m_Count;
  pnt_PrettyPrint* m_Printer;
};

#endif
