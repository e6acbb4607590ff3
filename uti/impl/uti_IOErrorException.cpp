/*
 * Carries a failed call's function name, error number and a data string as an exception that can
 * be copied, rethrown, stored and read back. The stored layer has three fields whose names and
 * indexes 0 to 2 appear in the reading constructor, DBWrite and InitClassMetadata, so a change to
 * one has to be made in all three.
 */
#include "uti/uti_IOErrorException.h"

#include <string>

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "plat/plat_ErrorText.h"
#include "typ/atr_TranslateFormat.h"
#include "nex/impl/nex_startLayerWrite.h"

uti_IOErrorException::uti_IOErrorException(cow_String const& function, int errorNo)
    : nex_CommandException(), m_Function(function), m_ErrorNo(errorNo), m_FuncData(), m_Uid() {}

uti_IOErrorException::uti_IOErrorException(cow_String const& function, int errorNo, cow_String const& data)
    : nex_CommandException(), m_Function(function), m_ErrorNo(errorNo), m_FuncData(data), m_Uid() {}

uti_IOErrorException::uti_IOErrorException(uti_IOErrorException const& o)
    : nex_CommandException(o), m_Function(o.m_Function), m_ErrorNo(o.m_ErrorNo), m_FuncData(o.m_FuncData),
      m_Uid(o.m_Uid) {}

uti_IOErrorException::uti_IOErrorException(cls_ReadVisitor const& visitor)
    : nex_CommandException(cls_ReadVisitor(visitor)),
      m_Function(visitor.Read(cls_FieldHandle("m_Function", 0), cow_String(0))),
      m_ErrorNo(visitor.Read(cls_FieldHandle("m_ErrorNo", 1), 0)),
      m_FuncData(visitor.Read(cls_FieldHandle("m_FuncData", 2), cow_String(0))),
      m_Uid(visitor.GetUid()) {}

uti_IOErrorException::~uti_IOErrorException() {}

// Throws a copy with this class as its static type, so a handler for uti_IOErrorException still
// matches when the call goes through a base reference.
void uti_IOErrorException::Propagate() const { throw uti_IOErrorException(*this); }

nex_Exception* uti_IOErrorException::Copy() const { return new uti_IOErrorException(*this); }

uint32_t uti_IOErrorException::DynTypeId() const { return TypeId(); }

void uti_IOErrorException::DBWrite(cls_WriteVisitor const& visitor) const {
  // A false result ends the write before this class's own fields.
  if (!nex_startLayerWriteOver<nex_CommandException>(visitor, TypeId(), m_Uid, *this)) return;
  visitor.Write(cls_FieldHandle("m_Function", 0), m_Function);
  visitor.Write(cls_FieldHandle("m_ErrorNo", 1), m_ErrorNo);
  visitor.Write(cls_FieldHandle("m_FuncData", 2), m_FuncData);
}

atr_String uti_IOErrorException::JournalMessage() const {
  // The text is looked up from the number at each call, not stored. With data "a.txt" and ENOENT
  // the message reads like "a.txt: No such file or directory"; m_Function does not appear in it.
  std::string const reason = plat_getRuntimeErrorText(m_ErrorNo);
  return atr_TranslateFormat("%s: %s", m_FuncData.c_str(), reason.c_str());
}

cow_String uti_IOErrorException::PythonType() const { return cow_String("IOError"); }

void uti_IOErrorException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  registrar
      .AddClassMD(new cls_TypeAdapter<uti_IOErrorException>("uti_IOErrorException", 800,
                                                            nex_CommandException::TypeId()))
      .AddAttribute(cls_FieldHandle("m_Function", 0), cls_AttrString, 1, cls_NoCollection)
      .AddAttribute(cls_FieldHandle("m_ErrorNo", 1), cls_AttrInt, 1, cls_NoCollection)
      .AddAttribute(cls_FieldHandle("m_FuncData", 2), cls_AttrString, 1, cls_NoCollection);
}
