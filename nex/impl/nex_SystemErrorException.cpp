/*
 * Wraps a system error code, made of a native and a CRT number, as an exception that can be
 * stored. Only the two numbers are written; the readable text is worked out from them each time
 * AsString is called. The field handles are shared by reading, writing and the metadata, which
 * keeps the names in step.
 */
#include "nex/nex_SystemErrorException.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "cow/cow_SystemErrorCode.h"
#include "typ/atr_TranslateFormat.h"

static cls_FieldHandle const& NativeField() {
  static cls_FieldHandle const field("m_Value.m_NativeErrorCode", -1);
  return field;
}

static cls_FieldHandle const& CrtField() {
  static cls_FieldHandle const field("m_Value.m_CRTErrorCode", -1);
  return field;
}

nex_SystemErrorException::nex_SystemErrorException(omi_SystemErrorCode const& code)
    : nex_Exception(), m_Value(code), m_Uid() {}

nex_SystemErrorException::nex_SystemErrorException(nex_SystemErrorException const& o)
    : nex_Exception(o), m_Value(o.m_Value), m_Uid(o.m_Uid) {}

nex_SystemErrorException::nex_SystemErrorException(cls_ReadVisitor const& visitor)
    : nex_Exception(cls_ReadVisitor(visitor)), m_Value(0), m_Uid(visitor.GetUid()) {
  // The default 0u is unsigned and the 0 below is an int, matching the attribute types declared in
  // InitClassMetadata. The zero given to m_Value above only holds the place until both are read.
  m_Value.m_NativeErrorCode = visitor.Read(NativeField(), 0u);
  m_Value.m_CRTErrorCode = visitor.Read(CrtField(), 0);
}

nex_SystemErrorException::~nex_SystemErrorException() {}

atr_String nex_SystemErrorException::AsString() const {
  // The lookup belongs to cow_SystemErrorCode, hence the conversion. Its text is passed as an
  // argument, so percent signs in a system message are not read as conversions.
  cow_String text = cow_SystemErrorCode(m_Value).GetText();
  return atr_TranslateFormat("%s", text.c_str());
}

void nex_SystemErrorException::Propagate() const { throw nex_SystemErrorException(*this); }

nex_Exception* nex_SystemErrorException::Copy() const { return new nex_SystemErrorException(*this); }

uint32_t nex_SystemErrorException::DynTypeId() const { return TypeId(); }

void nex_SystemErrorException::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!nex_startLayerWrite(visitor, TypeId(), m_Uid, *this)) return;
  // The locals fix the types handed to Write as unsigned and int, the same as on reading.
  unsigned int native = m_Value.m_NativeErrorCode;
  int crt = m_Value.m_CRTErrorCode;
  visitor.Write(NativeField(), native);
  visitor.Write(CrtField(), crt);
}

void nex_SystemErrorException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  cls_ClassMetadata* md =
      new cls_TypeAdapter<nex_SystemErrorException>("nex_SystemErrorException", 800, nex_Exception::TypeId());
  md->AddAttribute(NativeField(), cls_AttrUnsigned, 1, cls_NoCollection);
  md->AddAttribute(CrtField(), cls_AttrInt, 1, cls_NoCollection);
  registrar.AddClassMD(md);
}
