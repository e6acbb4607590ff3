#ifndef PDC_PDC_PPERRWRITEMAPINT2OBJ_H
#define PDC_PDC_PPERRWRITEMAPINT2OBJ_H

#include "cls/cls_WriteCollection.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;
class pnt_PrettyPrint;

// Prints an int-keyed map of objects as a block in braces, each entry as
// "key: " and the object's printout. The registrar and the printer must
// outlive the writer.
class PLINTOR_API pdc_PPerrWriteMapInt2Obj : public cls_WriteMapInt2Obj {
 public:
  // Prints "{" on a line of its own and goes one level in.
  pdc_PPerrWriteMapInt2Obj(cls_ClassRegistrar const& registrar, pnt_PrettyPrint& printer);
  pdc_PPerrWriteMapInt2Obj(pdc_PPerrWriteMapInt2Obj const&) = delete;
  pdc_PPerrWriteMapInt2Obj& operator=(pdc_PPerrWriteMapInt2Obj const&) = delete;
  // One level out, "}".
  ~pdc_PPerrWriteMapInt2Obj() override;

  // Prints "key: "; a printing writer of the entry's class prints the rest.
  cls_MementoWrite* MakeWriteObj(int const& key, unsigned classId, cls_Uid const& uid) override;
  // "key: NULL", with the class name in brackets when it is registered.
  void WriteNull(int const& key, unsigned classId) override;

 private:
  cls_ClassRegistrar const* m_Registrar;
  pnt_PrettyPrint* m_Printer;
};

#endif
