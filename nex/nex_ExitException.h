#ifndef NEX_NEX_EXITEXCEPTION_H
#define NEX_NEX_EXITEXCEPTION_H

#include <cstdint>

#include "nex/nex_Exception.h"

// A request to end the program with an exit code. The text is the message
// when there is one, else the translated "Exit code: " and the code.
// Persistent under "m_Value.m_Msg" and "m_Value.m_Err" (field id -1); its
// own uid is read before its fields.
class PLINTOR_API nex_ExitException : public nex_Exception {
 public:
  struct Value {
    atr_String m_Msg;
    int m_Err;
  };

  nex_ExitException(atr_String const& msg, int err);
  nex_ExitException(nex_ExitException const& o);
  // A missing message reads as "0", a missing code as 0.
  explicit nex_ExitException(cls_ReadVisitor const& visitor);
  ~nex_ExitException() override;

  atr_String AsString() const override;
  void Propagate() const override;
  nex_Exception* Copy() const override;
  uint32_t DynTypeId() const override;
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  static uint32_t TypeId() { return 0x1f0006; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  Value const& GetValue() const { return m_Value; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 private:
  Value m_Value;
  cls_Uid m_Uid;
};

#endif
