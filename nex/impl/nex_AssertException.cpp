/*
 * Carries the text of a failed condition as an exception that can be thrown, copied and stored.
 * Writing and reading both go base first: nex_startLayerWrite stores the nex_Exception part before
 * DBWrite adds the text, and the visitor constructor restores them in that order.
 */
#include "nex/nex_AssertException.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "typ/atr_TranslateFormat.h"

nex_AssertException::nex_AssertException(cow_String const& value) : nex_Exception(), m_Value(value), m_Uid() {}

nex_AssertException::nex_AssertException(nex_AssertException const& o) : nex_Exception(o), m_Value(o.m_Value), m_Uid(o.m_Uid) {}

nex_AssertException::nex_AssertException(cls_ReadVisitor const& visitor)
    : nex_Exception(cls_ReadVisitor(visitor)),
      m_Value(visitor.Read(cls_FieldHandle("m_Value", 0), cow_String(0))),
      m_Uid(visitor.GetUid()) {}

nex_AssertException::~nex_AssertException() {}

// The text is an argument, not the format, so the percent sign in a condition such as "a % 2 == 0"
// is not taken for a conversion.
atr_String nex_AssertException::AsString() const { return atr_TranslateFormat("%s", m_Value.c_str()); }

// Throws a copy, which takes along the file and line that Throw recorded.
void nex_AssertException::Propagate() const { throw nex_AssertException(*this); }

nex_Exception* nex_AssertException::Copy() const { return new nex_AssertException(*this); }

uint32_t nex_AssertException::DynTypeId() const { return TypeId(); }

void nex_AssertException::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!nex_startLayerWrite(visitor, TypeId(), m_Uid, *this)) return;
  visitor.Write(cls_FieldHandle("m_Value", 0), m_Value);
}

void nex_AssertException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  cls_ClassMetadata* md = new cls_TypeAdapter<nex_AssertException>("nex_AssertException", 800, nex_Exception::TypeId());
  md->AddAttribute(cls_FieldHandle("m_Value", -1), cls_AttrString, 1, cls_NoCollection);
  registrar.AddClassMD(md);
}
