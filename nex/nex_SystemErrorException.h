#ifndef NEX_NEX_SYSTEMERROREXCEPTION_H
#define NEX_NEX_SYSTEMERROREXCEPTION_H

#include <cstdint>

#include "nex/nex_Exception.h"
#include "vessik/omi_SystemErrorCode.h"

// An operating-system error: the text is the translated text of the code
// pair (cow_SystemErrorCode::GetText). Persistent under
// "m_Value.m_NativeErrorCode" and "m_Value.m_CRTErrorCode" (field id -1);
// its own uid is read before its fields.
class PLINTOR_API nex_SystemErrorException : public nex_Exception {
 public:
  explicit nex_SystemErrorException(omi_SystemErrorCode const& code);
  nex_SystemErrorException(nex_SystemErrorException const& o);
  // Missing codes read as 0.
  explicit nex_SystemErrorException(cls_ReadVisitor const& visitor);
  ~nex_SystemErrorException() override;

  atr_String AsString() const override;
  void Propagate() const override;
  nex_Exception* Copy() const override;
  uint32_t DynTypeId() const override;
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  static uint32_t TypeId() { return 0x1f0008; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  omi_SystemErrorCode const& GetValue() const { return m_Value; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 private:
  omi_SystemErrorCode m_Value;
  cls_Uid m_Uid;
};

#endif
