#ifndef UTI_UTI_ODMEXCEPTION_H
#define UTI_UTI_ODMEXCEPTION_H

#include <cstdint>

#include "uti/uti_NumberedErrorLayer.h"

class uti_OdmException;
extern template class PLINTOR_API uti_NumberedErrorLayer<uti_OdmException, cow_String>;

// A numbered error of the Odm component: where it arose, its number
// and two arguments. Persistent under "m_Location" (0), "m_ErrorNo" (1),
// "m_ArgStr1" (2) and "m_ArgStr2" (3).
class PLINTOR_API uti_OdmException : public uti_NumberedErrorLayer<uti_OdmException, cow_String> {
 public:
  uti_OdmException(cow_String const& location, int errorNo, cow_String const& argStr1, cow_String const& argStr2);
  uti_OdmException(uti_OdmException const& o);
  explicit uti_OdmException(cls_ReadVisitor const& visitor);
  ~uti_OdmException() override;

  // The number's message with the first argument, then the location and a
  // line feed; a number without a message gives the empty text and nothing
  // appended. The second argument takes no part.
  atr_String JournalMessage() const override;
  // "OdmError".
  cow_String PythonType() const override;

  static uint32_t TypeId() { return 0x20020; }
  static char const* ClassName() { return "uti_OdmException"; }
  static char const* FieldName(int id);

  cow_String const& GetLocation() const { return GetText(); }
  int GetErrorNo() const { return GetNumber(); }
};

#endif
