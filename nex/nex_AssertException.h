#ifndef NEX_NEX_ASSERTEXCEPTION_H
#define NEX_NEX_ASSERTEXCEPTION_H

#include <cstdint>

#include "nex/nex_Exception.h"

// A failed assertion; the text is the failed condition.
// Persistent under "m_Value" (written and read as field 0).
class PLINTOR_API nex_AssertException : public nex_Exception {
 public:
  // A new exception with the text; empty location, new uids.
  explicit nex_AssertException(cow_String const& value);
  // Shares the text and both uids.
  nex_AssertException(nex_AssertException const& o);
  // A missing "m_Value" reads as "0".
  explicit nex_AssertException(cls_ReadVisitor const& visitor);
  ~nex_AssertException() override;

  atr_String AsString() const override;
  void Propagate() const override;
  nex_Exception* Copy() const override;
  uint32_t DynTypeId() const override;
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  static uint32_t TypeId() { return 0x1f0004; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  cow_String const& GetValue() const { return m_Value; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 private:
  cow_String m_Value;
  cls_Uid m_Uid;
};

#endif
