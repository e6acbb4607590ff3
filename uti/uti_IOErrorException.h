#ifndef UTI_UTI_IOERROREXCEPTION_H
#define UTI_UTI_IOERROREXCEPTION_H

#include <cstdint>

#include "nex/nex_CommandException.h"

// A failed system call: the function's name, the runtime's error number
// (errno) and optional data, usually the file name. The text is
// "IOError: <data>: <runtime's text of the number>"; the function's name
// takes no part in it, so an error without data reads "IOError: : ...".
//
// The number's text is the C library's strerror text, whose wording differs
// in places from the Windows runtime's. The numbers below 35 are the classic
// Unix ones on both systems; a record stored by a Windows build with a number
// of 35 or more names another error here.
//
// Persistent under "m_Function" (0), "m_ErrorNo" (1) and "m_FuncData" (2);
// missing texts read as "0", a missing number as 0.
class PLINTOR_API uti_IOErrorException : public nex_CommandException {
 public:
  // Empty data.
  uti_IOErrorException(cow_String const& function, int errorNo);
  uti_IOErrorException(cow_String const& function, int errorNo, cow_String const& data);
  // Shares the texts and every uid.
  uti_IOErrorException(uti_IOErrorException const& o);
  explicit uti_IOErrorException(cls_ReadVisitor const& visitor);
  ~uti_IOErrorException() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
  uint32_t DynTypeId() const override;
  void DBWrite(cls_WriteVisitor const& visitor) const override;
  atr_String JournalMessage() const override;
  // "IOError".
  cow_String PythonType() const override;

  static uint32_t TypeId() { return 0x20019; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  cow_String const& GetFunction() const { return m_Function; }
  int GetErrorNo() const { return m_ErrorNo; }
  cow_String const& GetFuncData() const { return m_FuncData; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 private:
  cow_String m_Function;
  int m_ErrorNo;
  cow_String m_FuncData;
  cls_Uid m_Uid;
};

#endif
