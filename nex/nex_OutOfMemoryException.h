#ifndef NEX_NEX_OUTOFMEMORYEXCEPTION_H
#define NEX_NEX_OUTOFMEMORYEXCEPTION_H

#include <cstdint>

#include "nex/nex_Exception.h"

// Kinds of out-of-memory errors; stored and persisted, never interpreted.
enum nex_OutOfMemoryErrEnm : int32_t { nex_OutOfMemoryErr_Memory = 0, nex_OutOfMemoryErr_Limit = 1 };

// Memory ran out. The message is not the object's: it is the facility's
// shared product-specific text, which exists while nex is initialised
// (outside it JournalMessage answers the empty text and the constructors
// leave the shared texts alone). No lock guards the shared texts: callers
// serialise the constructor with a message and the read constructor, which
// change them.
class PLINTOR_API nex_OutOfMemoryException : public nex_Exception {
 public:
  // No message of its own.
  explicit nex_OutOfMemoryException(nex_OutOfMemoryErrEnm err);
  // Appends the message to both shared texts, for the rest of the
  // facility's life.
  nex_OutOfMemoryException(atr_String const& msg, nex_OutOfMemoryErrEnm err);
  nex_OutOfMemoryException(nex_OutOfMemoryException const& o);
  // Replaces the product-specific text with the "m_Msg" read ("0" when
  // missing).
  explicit nex_OutOfMemoryException(cls_ReadVisitor const& visitor);
  ~nex_OutOfMemoryException() override;

  // The result of JournalMessage.
  atr_String AsString() const override;
  void Propagate() const override;
  nex_Exception* Copy() const override;
  uint32_t DynTypeId() const override;
  // Takes the current product-specific text as m_Msg before writing it.
  void DBWrite(cls_WriteVisitor const& visitor) const override;
  // A copy of the product-specific text.
  virtual atr_String JournalMessage() const;
  // "OutOfMemory".
  virtual cow_String PythonType() const;

  static uint32_t TypeId() { return 0x1f0009; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);
  // The shared generic text itself; null while nex is not initialised.
  static atr_String* GetOutOfMemoryMsgGeneric();

  // Create (product-specific first) and free the shared texts; called by
  // the facility's first initialise and last finalise.
  static void CreateMessages();
  static void FreeMessages();

  atr_String const& GetMsg() const { return m_Msg; }
  nex_OutOfMemoryErrEnm GetErr() const { return m_Err; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 private:
  mutable atr_String m_Msg;
  nex_OutOfMemoryErrEnm m_Err;
  cls_Uid m_Uid;
};

// A copy-on-write handle on an out-of-memory exception.
typedef cow_COW<nex_OutOfMemoryException, cow_Virtual<nex_OutOfMemoryException>> nex_OutOfMemoryExceptionCow;

#endif
