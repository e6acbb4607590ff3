#ifndef NEX_NEX_COMMANDEXCEPTION_H
#define NEX_NEX_COMMANDEXCEPTION_H

#include <cstdint>

#include "nex/nex_Exception.h"

// Abstract base of the errors of failed commands: the text is the
// translated "<PythonType>: " followed by the journal message. It adds no
// field, only its own uid. Subclasses implement Propagate, Copy,
// JournalMessage and PythonType.
class PLINTOR_API nex_CommandException : public nex_Exception {
 public:
  ~nex_CommandException() override;

  atr_String AsString() const override;
  uint32_t DynTypeId() const override;
  void DBWrite(cls_WriteVisitor const& visitor) const override;

  // The error's message.
  virtual atr_String JournalMessage() const = 0;
  // The name of the error's type in the scripting interface.
  virtual cow_String PythonType() const = 0;

  static uint32_t TypeId() { return 0x1f0003; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  cls_Uid const& GetOwnUid() const { return m_Uid; }

 protected:
  nex_CommandException();
  nex_CommandException(nex_CommandException const& o);
  explicit nex_CommandException(cls_ReadVisitor const& visitor);

 private:
  cls_Uid m_Uid;
};

#endif
