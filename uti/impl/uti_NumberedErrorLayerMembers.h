/*
 * Stores and restores an error made of a text, a number and two argument strings, as one layer on
 * top of nex_CommandException. The derived class comes in as a template parameter and supplies the
 * type id, the class name and the field names. The read constructor, DBWrite and InitClassMetadata
 * address each field by the same position, 0 to 3, so a change to one of them has to be made in
 * all three.
 */
#ifndef UTI_IMPL_UTI_NUMBEREDERRORLAYERMEMBERS_H
#define UTI_IMPL_UTI_NUMBEREDERRORLAYERMEMBERS_H

// Member definitions of uti_NumberedErrorLayer, included only by the sources
// that instantiate it for their class.
#include <type_traits>

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_TypeAdapter.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/impl/nex_startLayerWrite.h"
#include "uti/uti_NumberedErrorLayer.h"

template <class Derived, class Text>
uti_NumberedErrorLayer<Derived, Text>::uti_NumberedErrorLayer(Text const& text, int number,
                                                              cow_String const& argStr1, cow_String const& argStr2)
    : uti_ConcreteException<Derived, nex_CommandException>(),
      m_Text(text), m_Number(number), m_ArgStr1(argStr1), m_ArgStr2(argStr2), m_Uid() {}

// A copy keeps the uid of its source, while an error built from its values starts with a default
// one.
template <class Derived, class Text>
uti_NumberedErrorLayer<Derived, Text>::uti_NumberedErrorLayer(uti_NumberedErrorLayer const& o)
    : uti_ConcreteException<Derived, nex_CommandException>(o),
      m_Text(o.m_Text),
      m_Number(o.m_Number),
      m_ArgStr1(o.m_ArgStr1),
      m_ArgStr2(o.m_ArgStr2),
      m_Uid(o.m_Uid) {}

// The base layer gets its own copy of the visitor; this layer then reads from the one passed in.
// The number goes through ReadEnum because DBWrite writes it with WriteEnum.
template <class Derived, class Text>
uti_NumberedErrorLayer<Derived, Text>::uti_NumberedErrorLayer(cls_ReadVisitor const& visitor)
    : uti_ConcreteException<Derived, nex_CommandException>(cls_ReadVisitor(visitor)),
      m_Text(visitor.Read(cls_FieldHandle(Derived::FieldName(0), 0), Text(0))),
      m_Number(visitor.ReadEnum(cls_FieldHandle(Derived::FieldName(1), 1))),
      m_ArgStr1(visitor.Read(cls_FieldHandle(Derived::FieldName(2), 2), cow_String(0))),
      m_ArgStr2(visitor.Read(cls_FieldHandle(Derived::FieldName(3), 3), cow_String(0))),
      m_Uid(visitor.GetUid()) {}

template <class Derived, class Text>
uti_NumberedErrorLayer<Derived, Text>::~uti_NumberedErrorLayer() {}

template <class Derived, class Text>
void uti_NumberedErrorLayer<Derived, Text>::DBWrite(cls_WriteVisitor const& visitor) const {
  // On a false result this layer writes none of its fields.
  if (!nex_startLayerWriteOver<nex_CommandException>(visitor, Derived::TypeId(), m_Uid, *this)) return;
  visitor.Write(cls_FieldHandle(Derived::FieldName(0), 0), m_Text);
  visitor.WriteEnum(cls_FieldHandle(Derived::FieldName(1), 1), m_Number);
  visitor.Write(cls_FieldHandle(Derived::FieldName(2), 2), m_ArgStr1);
  visitor.Write(cls_FieldHandle(Derived::FieldName(3), 3), m_ArgStr2);
}

template <class Derived, class Text>
void uti_NumberedErrorLayer<Derived, Text>::InitClassMetadata(cls_ClassRegistrar& registrar) {
  // The registered type has to follow Text: atr_String gives cls_AttrTrString, and cow_String,
  // which uti_OdmException uses, gives cls_AttrString.
  cls_AttributeType const textType = std::is_same_v<Text, atr_String> ? cls_AttrTrString : cls_AttrString;
  registrar
      .AddClassMD(new cls_TypeAdapter<Derived>(Derived::ClassName(), 800, nex_CommandException::TypeId()))
      .AddAttribute(cls_FieldHandle(Derived::FieldName(0), 0), textType, 1, cls_NoCollection)
      .AddAttribute(cls_FieldHandle(Derived::FieldName(1), 1), cls_AttrInt, 1, cls_NoCollection)
      .AddAttribute(cls_FieldHandle(Derived::FieldName(2), 2), cls_AttrString, 1, cls_NoCollection)
      .AddAttribute(cls_FieldHandle(Derived::FieldName(3), 3), cls_AttrString, 1, cls_NoCollection);
}

#endif
