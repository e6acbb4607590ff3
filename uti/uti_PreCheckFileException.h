#ifndef UTI_UTI_PRECHECKFILEEXCEPTION_H
#define UTI_UTI_PRECHECKFILEEXCEPTION_H

#include <cstdint>

#include "uti/uti_IOErrorException.h"

// A file that failed its check before use: an I/O error of the function
// "PreCheckFile" with the reason's error number and the file name as data,
// and the reason. The text is "IOError: " and the reason's message; its
// type in the scripting interface stays "IOError".
//
// Persistent under "m_Reason" (0), written and read as an int; a missing
// reason reads as 0, which names no reason.
class PLINTOR_API uti_PreCheckFileException : public uti_IOErrorException {
 public:
  // Fixed to int32_t so that any stored number is a value of the type.
  enum ReasonEnm : int32_t {
    e_EmptyFileName = 1,
    e_InvalidFileName = 2,
    e_IsDirectory = 3,
    e_FileNotFound = 4,
    e_DirectoryNotFound = 5,
    e_NoReadPermission = 6,
    e_NoWritePermission = 7,
    e_NoDirectoryWritePermission = 8
  };

  uti_PreCheckFileException(ReasonEnm reason, cow_String const& fileName);
  // Shares the texts and every uid.
  uti_PreCheckFileException(uti_PreCheckFileException const& o);
  explicit uti_PreCheckFileException(cls_ReadVisitor const& visitor);
  ~uti_PreCheckFileException() override;

  void Propagate() const override;
  nex_Exception* Copy() const override;
  uint32_t DynTypeId() const override;
  void DBWrite(cls_WriteVisitor const& visitor) const override;
  // The reason's message with the file name; a value outside the reasons
  // reads "Unknown file precheck error".
  atr_String JournalMessage() const override;

  static uint32_t TypeId() { return 0x20021; }
  static void InitClassMetadata(cls_ClassRegistrar& registrar);

  ReasonEnm GetReason() const { return m_Reason; }
  cls_Uid const& GetOwnUid() const { return m_Uid; }

 private:
  ReasonEnm m_Reason;
  cls_Uid m_Uid;
};

#endif
