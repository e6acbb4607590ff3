#ifndef UTI_UTI_NUMBEREDERRORLAYER_H
#define UTI_UTI_NUMBEREDERRORLAYER_H

#include <cstdint>

#include "nex/nex_CommandException.h"
#include "uti/uti_ConcreteException.h"

// The whole persistent layer of a numbered error of another component of
// the application, a command error with four fields: a text of type Text
// (where the error arose), the component's error number and two argument
// texts. The virtual operations but JournalMessage and PythonType act for
// the concrete class Derived, which adds its constructors, TypeId,
// ClassName and its field names: Derived::FieldName(i) for i = 0 to 3, the
// field ids. The number is written and read as an enumeration; missing
// texts read as "0".
template <class Derived, class Text>
class uti_NumberedErrorLayer : public uti_ConcreteException<Derived, nex_CommandException> {
 public:
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  cow_String const& GetArgStr1() const { return m_ArgStr1; }
  cow_String const& GetArgStr2() const { return m_ArgStr2; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 protected:
  // New uids.
  uti_NumberedErrorLayer(Text const& text, int number, cow_String const& argStr1, cow_String const& argStr2);
  // Shares the texts and every uid.
  uti_NumberedErrorLayer(uti_NumberedErrorLayer const& o);
  explicit uti_NumberedErrorLayer(cls_ReadVisitor const& visitor);
  ~uti_NumberedErrorLayer() override;

  Text const& GetText() const { return m_Text; }
  int GetNumber() const { return m_Number; }

 private:
  Text m_Text;
  int m_Number;
  cow_String m_ArgStr1;
  cow_String m_ArgStr2;
  cls_Uid m_Uid;
};

#endif
