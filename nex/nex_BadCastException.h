#ifndef NEX_NEX_BADCASTEXCEPTION_H
#define NEX_NEX_BADCASTEXCEPTION_H

#include <cstdint>

#include "nex/nex_Exception.h"

// A failed type conversion check. Not exported: catch it as nex_Exception.
// Persistent under "m_Value" (written and read as field 0).
class nex_BadCastException : public nex_Exception {
 public:
  // A new exception with the text; empty location, new uids.
  explicit nex_BadCastException(atr_String const& value);
  // Shares the text and both uids.
  nex_BadCastException(nex_BadCastException const& o);
  // A missing "m_Value" reads as "0".
  explicit nex_BadCastException(cls_ReadVisitor const& visitor);
  ~nex_BadCastException() override;

  atr_String AsString() const override;
  void Propagate() const override;
  nex_Exception* Copy() const override;
  uint32_t DynTypeId() const override;
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  static uint32_t TypeId() { return 0x1f0005; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  atr_String const& GetValue() const { return m_Value; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 private:
  atr_String m_Value;
  cls_Uid m_Uid;
};

#endif
