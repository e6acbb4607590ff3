#ifndef UTI_UTI_XYPEXCEPTION_H
#define UTI_UTI_XYPEXCEPTION_H

#include <cstdint>

#include "uti/uti_NumberedErrorLayer.h"

class uti_XypException;
extern template class PLINTOR_API uti_NumberedErrorLayer<uti_XypException, atr_String>;

// A numbered error of the Xyp component: its message, its
// number and two arguments. Persistent under "m_Function" (0, a
// translatable text), "m_XypError" (1), "m_ArgStr1" (2) and "m_ArgStr2" (3).
class PLINTOR_API uti_XypException : public uti_NumberedErrorLayer<uti_XypException, atr_String> {
 public:
  uti_XypException(atr_String const& function, int xypError, cow_String const& argStr1, cow_String const& argStr2);
  uti_XypException(uti_XypException const& o);
  explicit uti_XypException(cls_ReadVisitor const& visitor);
  ~uti_XypException() override;

  // The message itself for numbers 0 to 68; for any other number, negative
  // ones included (read as unsigned), "Error message not implemented yet.".
  // The arguments take no part.
  atr_String JournalMessage() const override;
  // "XypError".
  cow_String PythonType() const override;

  static uint32_t TypeId() { return 0x2001F; }
  static char const* ClassName() { return "uti_XypException"; }
  static char const* FieldName(int id);

  atr_String const& GetFunction() const { return GetText(); }
  int GetXypError() const { return GetNumber(); }
};

#endif
