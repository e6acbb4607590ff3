/*
 * Builds the text of an exception from its PythonType and its JournalMessage, and stores nothing
 * beyond the nex_Exception part and a uid of its own.
 */
#include "nex/nex_CommandException.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "typ/atr_TranslateFormat.h"

nex_CommandException::nex_CommandException() : nex_Exception(), m_Uid() {}

nex_CommandException::nex_CommandException(nex_CommandException const& o) : nex_Exception(o), m_Uid(o.m_Uid) {}

nex_CommandException::nex_CommandException(cls_ReadVisitor const& visitor)
    : nex_Exception(cls_ReadVisitor(visitor)), m_Uid(visitor.GetUid()) {}

nex_CommandException::~nex_CommandException() {}

atr_String nex_CommandException::AsString() const {
  cow_String type = PythonType();
  // Type "T" with message "m" gives "T: m". The message is appended after formatting, so percent
  // signs in it are left alone.
  atr_String text = atr_TranslateFormat("%s: ", type.c_str());
  text.append(JournalMessage());
  return text;
}

uint32_t nex_CommandException::DynTypeId() const { return TypeId(); }

void nex_CommandException::DBWrite(cls_WriteVisitor const& visitor) const {
  // The result can be dropped because no fields of this layer follow the base part.
  nex_startLayerWrite(visitor, TypeId(), m_Uid, *this);
}

void nex_CommandException::InitClassMetadata(cls_ClassRegistrar& registrar) {
  registrar.AddClassMD(new cls_AbsTypeAdapter<nex_CommandException>("nex_CommandException", 800,
                                                                      nex_Exception::TypeId()));
}
