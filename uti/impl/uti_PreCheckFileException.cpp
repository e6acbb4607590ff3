/*
 * Reports why a file was refused before it was opened, as an I/O error with a reason added. One
 * table maps the reason to both the errno value handed to the base class and the message format,
 * so the two cannot drift apart. Only the reason is stored by this layer; the message is made anew
 * from it and the file name whenever it is asked for.
 */
#include "uti/uti_PreCheckFileException.h"

#include <cerrno>

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "typ/atr_TranslateFormat.h"
#include "nex/impl/nex_startLayerWrite.h"

namespace {

struct Reason {
  int m_ErrorNo;
  char const* m_Format;  // "%s" is the file name
};

// By reason, 1 to 8: the runtime error number (errno) and the message.
Reason const s_Reasons[] = {
    {ENOENT, "Empty filename"},
    {EINVAL, "%s: Invalid filename"},
    {EISDIR, "%s: Is a directory"},
    {ENOENT, "%s: File not found"},
    {ENOTDIR, "%s: Directory not found"},
    {EACCES, "%s: Permission denied"},
    {EACCES, "%s: Permission denied"},
    {EACCES, "%s: Directory permission denied"},
};
// Stands in for a reason outside the table, so that ReasonOf can return a reference in every case.
Reason const s_Unknown = {0, "Unknown file precheck error"};

// The reason as an unsigned index, so that a negative stored value is out of
// range too.
Reason const& ReasonOf(uti_PreCheckFileException::ReasonEnm reason) {
  // Reason 4 gives index 3, "File not found" with ENOENT. Reason 0 wraps round to the largest
  // unsigned value and so ends at s_Unknown.
  unsigned const index = static_cast<unsigned>(reason) - 1u;
  return index < sizeof(s_Reasons) / sizeof(s_Reasons[0]) ? s_Reasons[index] : s_Unknown;
}

}  // namespace

uti_PreCheckFileException::uti_PreCheckFileException(ReasonEnm reason, cow_String const& fileName)
    : uti_IOErrorException(cow_String("PreCheckFile"), ReasonOf(reason).m_ErrorNo, fileName), m_Reason(reason), m_Uid() {}

uti_PreCheckFileException::uti_PreCheckFileException(uti_PreCheckFileException const& o)
    : uti_IOErrorException(o), m_Reason(o.m_Reason), m_Uid(o.m_Uid) {}

uti_PreCheckFileException::uti_PreCheckFileException(cls_ReadVisitor const& visitor)
    : uti_IOErrorException(cls_ReadVisitor(visitor)),
      m_Reason(static_cast<ReasonEnm>(visitor.Read(cls_FieldHandle("m_Reason", 0), 0))),
      m_Uid(visitor.GetUid()) {}

uti_PreCheckFileException::~uti_PreCheckFileException() {}

// A throw expression copies the static type of its operand, so the class has to throw itself here;
// thrown from a base class, the reason would be sliced off.
void uti_PreCheckFileException::Propagate() const { throw uti_PreCheckFileException(*this); }

// The caller owns the new object.
nex_Exception* uti_PreCheckFileException::Copy() const { return new uti_PreCheckFileException(*this); }

uint32_t uti_PreCheckFileException::DynTypeId() const { return TypeId(); }

void uti_PreCheckFileException::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!nex_startLayerWriteOver<uti_IOErrorException>(visitor, TypeId(), m_Uid, *this)) return;
  // The enum goes out as a plain int because the read constructor reads an int and casts it back.
  // Field name and position must match there and in InitClassMetadata.
  int const reason = m_Reason;
  visitor.Write(cls_FieldHandle("m_Reason", 0), reason);
}

atr_String uti_PreCheckFileException::JournalMessage() const {
  return atr_TranslateFormat(ReasonOf(m_Reason).m_Format, GetFuncData().c_str());
}

void uti_PreCheckFileException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  registrar
      .AddClassMD(new cls_TypeAdapter<uti_PreCheckFileException>("uti_PreCheckFileException", 889,
                                                                 uti_IOErrorException::TypeId()))
      .AddAttribute(cls_FieldHandle("m_Reason", 0), cls_AttrInt, 1, cls_NoCollection);
}
