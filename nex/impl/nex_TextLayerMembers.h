/*
 * Implements construction, storage and registration once for the exceptions that consist of a
 * single translated text. The class itself comes in as Derived, whose TypeId and ClassName label
 * the stored layer and the metadata.
 */
#ifndef NEX_IMPL_NEX_TEXTLAYERMEMBERS_H
#define NEX_IMPL_NEX_TEXTLAYERMEMBERS_H

// Member definitions of nex_TextLayer, included only by the sources that
// instantiate it for their class.
#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "nex/nex_TextLayer.h"

template <class Derived>
nex_TextLayer<Derived>::nex_TextLayer(atr_String const& value) : nex_Exception(), m_Value(value), m_Uid() {}

template <class Derived>
nex_TextLayer<Derived>::nex_TextLayer(nex_TextLayer const& o) : nex_Exception(o), m_Value(o.m_Value), m_Uid(o.m_Uid) {}

// Restores the base part first, then the text, in the order DBWrite stores them.
template <class Derived>
nex_TextLayer<Derived>::nex_TextLayer(cls_ReadVisitor const& visitor)
    : nex_Exception(cls_ReadVisitor(visitor)),
      m_Value(visitor.Read(cls_FieldHandle("m_Value", 0), atr_String(0))),
      m_Uid(visitor.GetUid()) {}

template <class Derived>
nex_TextLayer<Derived>::~nex_TextLayer() {}

template <class Derived>
void nex_TextLayer<Derived>::DBWrite(cls_WriteVisitor const& visitor) const {
  // The layer is opened under the id of Derived, so a stored object names the concrete class and
  // the template never appears in the data.
  if (!nex_startLayerWrite(visitor, Derived::TypeId(), m_Uid, *this)) return;
  visitor.Write(cls_FieldHandle("m_Value", 0), m_Value);
}

template <class Derived>
void nex_TextLayer<Derived>::InitClassMetadata(cls_ClassRegistrar& registrar) {
  // Derived must provide ClassName as well as TypeId, and be complete where the template is
  // instantiated.
  cls_ClassMetadata* md = new cls_TypeAdapter<Derived>(Derived::ClassName(), 800, nex_Exception::TypeId());
  md->AddAttribute(cls_FieldHandle("m_Value", -1), cls_AttrTrString, 1, cls_NoCollection);
  registrar.AddClassMD(md);
}

#endif
