#ifndef PDC_PDC_PPERRWRITEMAPSTRING2OBJ_H
#define PDC_PDC_PPERRWRITEMAPSTRING2OBJ_H

#include "cls/cls_WriteCollection.h"
#include "typ/plintor_api.h"

class cls_ClassRegistrar;
class pnt_PrettyPrint;

// Prints a string-keyed map of objects as a block in braces, each entry as
// "key: " and the object's printout. The registrar and the printer must
// outlive the writer.
class PLINTOR_API pdc_PPerrWriteMapString2Obj : public cls_WriteMapString2Obj {
 public:
  // Prints "{ " on a line of its own and goes one level in.
  pdc_PPerrWriteMapString2Obj(cls_ClassRegistrar const& registrar, pnt_PrettyPrint& printer);
  pdc_PPerrWriteMapString2Obj(pdc_PPerrWriteMapString2Obj const&) = delete;
  pdc_PPerrWriteMapString2Obj& operator=(pdc_PPerrWriteMapString2Obj const&) = delete;
  // One level out, "}".
  ~pdc_PPerrWriteMapString2Obj() override;

  // Prints "key: "; a printing writer of the entry's class prints the rest.
  cls_MementoWrite* MakeWriteObj(cow_String const& key, unsigned classId, cls_Uid const& uid) override;
  // "key: NULL", with the class name in brackets when it is registered.
  void WriteNull(cow_String const& key, unsigned classId) override;

 private:
  cls_ClassRegistrar const* m_Registrar;
  pnt_PrettyPrint* m_Printer;
};

#endif
