/*
 * Holds what the exceptions share: the place of the throw, a uid, the report texts and the root
 * layer of their stored form. Throw records the place and hands over to Propagate, which the
 * derived classes override to throw their own type. Both reports draw their text from AsString.
 */
#include "nex/nex_Exception.h"

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "cow/cow_abort.h"
#include "typ/atr_TranslateFormat.h"

nex_Exception::nex_Exception() : m_FromFile(), m_FromLine(0), m_Uid() {}

nex_Exception::nex_Exception(nex_Exception const& o)
    : mem_AllocationOperators(), m_FromFile(o.m_FromFile), m_FromLine(o.m_FromLine), m_Uid(o.m_Uid) {}

nex_Exception::nex_Exception(cls_ReadVisitor const& visitor)
    : m_FromFile(visitor.Read(cls_FieldHandle("m_FromFile", 0), cow_String(0))),
      m_FromLine(visitor.Read(cls_FieldHandle("m_FromLine", 1), 0)),
      m_Uid(visitor.GetUid()) {}

nex_Exception::~nex_Exception() {}

atr_String nex_Exception::DeveloperReport() const {
  atr_String user = UserReport();
  cow_String line(m_FromLine);
  return atr_TranslateFormat("Exception: %s in file %s at line %d", user.c_str(), m_FromFile.c_str(), line.c_str());
}

atr_String nex_Exception::UserReport() const { return AsString(); }

uint32_t nex_Exception::DynTypeId() const { return TypeId(); }

void nex_Exception::DBWrite(cls_WriteVisitor const& visitor) const {
  // Each layer is opened under its own class id and uid; this one uses the base uid even when a
  // derived DBWrite leads here.
  if (!visitor.StartWrite(TypeId(), m_Uid)) return;
  visitor.Write(cls_FieldHandle("m_FromFile", 0), m_FromFile);
  visitor.Write(cls_FieldHandle("m_FromLine", 1), m_FromLine);
}

void nex_Exception::Throw(char const* file, int line) {
  // The place must be set before Propagate, because what gets thrown is a copy of this object. The
  // abort is reached only if an override of Propagate returns.
  m_FromFile = cow_String(file);
  m_FromLine = line;
  Propagate();
  cow_abort();
}

void nex_Exception::InitClassMetadata(cls_ClassRegistrar& registrar) {
  cls_ClassMetadata* md = new cls_AbsTypeAdapter<nex_Exception>("nex_Exception", 800, 1);
  md->AddDtor(&cls_ReleaseCowHook<nex_ExceptionCow>);
  md->AddAttribute(cls_FieldHandle("m_FromFile", 0), cls_AttrString, 1, cls_NoCollection);
  md->AddAttribute(cls_FieldHandle("m_FromLine", 1), cls_AttrInt, 1, cls_NoCollection);
  registrar.AddClassMD(md);
}
