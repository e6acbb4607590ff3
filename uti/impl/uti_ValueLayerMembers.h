/*
 * Gives an exception class a layer that carries one integer value and a uid, and can be copied,
 * stored and read back. The field name "m_Value" ties the reading constructor, the writer and the
 * registered metadata together, so a change to it must be made in all three.
 */
#ifndef UTI_IMPL_UTI_VALUELAYERMEMBERS_H
#define UTI_IMPL_UTI_VALUELAYERMEMBERS_H

// Member definitions of uti_ValueLayer, included only by the sources that
// instantiate it for their class.
#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "uti/uti_ValueLayer.h"

template <class Derived>
uti_ValueLayer<Derived>::uti_ValueLayer(int value)
    : uti_ConcreteException<Derived, nex_Exception>(), m_Value(value), m_Uid() {}

template <class Derived>
uti_ValueLayer<Derived>::uti_ValueLayer(uti_ValueLayer const& o)
    : uti_ConcreteException<Derived, nex_Exception>(o), m_Value(o.m_Value), m_Uid(o.m_Uid) {}

// The base part is built first, from a copy of the visitor; the value and the uid are then taken
// from the visitor passed in.
template <class Derived>
uti_ValueLayer<Derived>::uti_ValueLayer(cls_ReadVisitor const& visitor)
    : uti_ConcreteException<Derived, nex_Exception>(cls_ReadVisitor(visitor)),
      m_Value(visitor.ReadEnum(cls_FieldHandle("m_Value", -1))),
      m_Uid(visitor.GetUid()) {}

template <class Derived>
uti_ValueLayer<Derived>::~uti_ValueLayer() {}

template <class Derived>
void uti_ValueLayer<Derived>::DBWrite(cls_WriteVisitor const& visitor) const {
  // A false result ends the write here, so the value is written only after the layer has been
  // started.
  if (!nex_startLayerWrite(visitor, Derived::TypeId(), m_Uid, *this)) return;
  visitor.WriteEnum(cls_FieldHandle("m_Value", -1), m_Value);
}

template <class Derived>
void uti_ValueLayer<Derived>::InitClassMetadata(cls_ClassRegistrar& registrar) {
  registrar.AddClassMD(new cls_TypeAdapter<Derived>(Derived::ClassName(), 800, nex_Exception::TypeId()))
      .AddAttribute(cls_FieldHandle("m_Value", -1), cls_AttrInt, 1, cls_NoCollection);
}

#endif
