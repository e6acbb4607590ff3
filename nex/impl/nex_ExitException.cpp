/*
 * Carries a message and an exit code as an exception that can be stored. The two field handles are
 * shared by reading, writing and the metadata, so a stored name is spelled in one place only.
 * AsString prefers the message and falls back to the code.
 */
#include "nex/nex_ExitException.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "typ/atr_TranslateFormat.h"

static cls_FieldHandle const& MsgField() {
  // Built on the first call, so it does not depend on the order in which static objects of
  // different sources are set up.
  static cls_FieldHandle const field("m_Value.m_Msg", -1);
  return field;
}

static cls_FieldHandle const& ErrField() {
  static cls_FieldHandle const field("m_Value.m_Err", -1);
  return field;
}

nex_ExitException::nex_ExitException(atr_String const& msg, int err) : nex_Exception(), m_Value{msg, err}, m_Uid() {}

nex_ExitException::nex_ExitException(nex_ExitException const& o)
    : nex_Exception(o), m_Value(o.m_Value), m_Uid(o.m_Uid) {}

nex_ExitException::nex_ExitException(cls_ReadVisitor const& visitor)
    : nex_Exception(cls_ReadVisitor(visitor)), m_Value{atr_String(), 0}, m_Uid(visitor.GetUid()) {
  // The pair starts out empty and is filled here, after the base part has been read.
  m_Value.m_Msg = visitor.Read(MsgField(), atr_String(0));
  m_Value.m_Err = visitor.Read(ErrField(), 0);
}

nex_ExitException::~nex_ExitException() {}

atr_String nex_ExitException::AsString() const {
  // A message hides the code: with "bye" and 3 the text is "bye", while an empty message and 3
  // give "Exit code: 3".
  if (!m_Value.m_Msg.IsEmpty()) return m_Value.m_Msg;
  atr_String text = atr_TranslateFormat("Exit code: ");
  text.append(atr_String(m_Value.m_Err));
  return text;
}

void nex_ExitException::Propagate() const { throw nex_ExitException(*this); }

nex_Exception* nex_ExitException::Copy() const { return new nex_ExitException(*this); }

uint32_t nex_ExitException::DynTypeId() const { return TypeId(); }

void nex_ExitException::DBWrite(cls_WriteVisitor const& visitor) const {
  if (!nex_startLayerWrite(visitor, TypeId(), m_Uid, *this)) return;
  // Fields may follow only once nex_startLayerWrite has opened the layer and written the base
  // part.
  visitor.Write(MsgField(), m_Value.m_Msg);
  visitor.Write(ErrField(), m_Value.m_Err);
}

void nex_ExitException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  cls_ClassMetadata* md = new cls_TypeAdapter<nex_ExitException>("nex_ExitException", 800, nex_Exception::TypeId());
  md->AddAttribute(MsgField(), cls_AttrTrString, 1, cls_NoCollection);
  md->AddAttribute(ErrField(), cls_AttrInt, 1, cls_NoCollection);
  registrar.AddClassMD(md);
}
