#ifndef CLS_CLS_XPTEXTVALUE_H
#define CLS_CLS_XPTEXTVALUE_H

#include <cstdint>

#include "cls/cls_FieldHandle.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteVisitor.h"

// Shape of the exchange values that hold one text: the text is one field
// (Derived::Field()) of the record the caller has started, and the value
// writes no record of its own. Class id TypeCode.
template <class Derived, class Text, uint32_t TypeCode>
class cls_xpTextValue {
 public:
  static uint32_t TypeId() { return TypeCode; }
  uint32_t DynTypeId() const { return TypeCode; }

  // The text into the visitor's memento, which the caller has started;
  // nothing without one.
  void DBWrite(cls_WriteVisitor const& visitor) const { visitor.Write(Derived::Field(), m_Text); }

  Text const& GetCow() const noexcept { return m_Text; }
  cls_Uid const& GetUid() const noexcept { return m_Uid; }

 protected:
  // The text and a new identity.
  explicit cls_xpTextValue(Text const& text) : m_Text(text), m_Uid() {}
  // The identity first, then the stored text; a record without the field
  // leaves the text empty.
  explicit cls_xpTextValue(cls_ReadVisitor const& visitor) : m_Text(), m_Uid(visitor.GetUid()) {
    m_Text = visitor.Read(Derived::Field(), Text());
  }
  cls_xpTextValue(cls_xpTextValue const&) = default;
  cls_xpTextValue& operator=(cls_xpTextValue const&) = default;
  ~cls_xpTextValue() = default;

 private:
  Text m_Text;
  cls_Uid m_Uid;
};

#endif
