#include "nex/nex_InvalidObjException.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "typ/atr_TranslateFormat.h"

nex_InvalidObjException::nex_InvalidObjException(atr_String const& value) : nex_Exception(), m_Value(value), m_Uid() {}

nex_InvalidObjException::nex_InvalidObjException(nex_InvalidObjException const& o) : nex_Exception(o), m_Value(o.m_Value), m_Uid(o.m_Uid) {}

nex_InvalidObjException::nex_InvalidObjException(cls_ReadVisitor const& visitor)
    : nex_Exception(cls_ReadVisitor(visitor)),
      m_Value(visitor.Read(cls_FieldHandle("m_Value", 0), atr_String(0))),
      m_Uid(visitor.GetUid()) {}

nex_InvalidObjException::~nex_InvalidObjException() {}

atr_String nex_InvalidObjException::AsString() const { return m_Value; }

void nex_InvalidObjException::Propagate() const { throw nex_InvalidObjException(*this); }

nex_Exception* nex_InvalidObjException::Copy() const { return new nex_InvalidObjException(*this); }

uint32_t nex_InvalidObjException::DynTypeId() const { return TypeId(); }

void nex_InvalidObjException::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!visitor.StartWrite(TypeId(), m_Uid)) return;
  {
    cls_WriteVisitor base(visitor, nex_Exception::TypeId());
    nex_Exception::DBWrite(base);
  }
  visitor.Write(cls_FieldHandle("m_Value", 0), m_Value);
}

void nex_InvalidObjException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  cls_ClassMetadata* md = new cls_TypeAdapter<nex_InvalidObjException>("nex_InvalidObjException", 800, nex_Exception::TypeId());
  md->AddAttribute(cls_FieldHandle("m_Value", -1), cls_AttrTrString, 1, cls_NoCollection);
  registrar.AddClassMD(md);
}
