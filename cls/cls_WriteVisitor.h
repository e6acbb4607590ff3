#ifndef CLS_CLS_WRITEVISITOR_H
#define CLS_CLS_WRITEVISITOR_H

#include <type_traits>

#include "cls/cls_CollectionType.h"
#include "cls/cls_FieldHandle.h"
#include "cls/cls_MementoWrite.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

class cls_AgentRequest;
class cls_Uid;

// Writes one object, one base-class part of an object or one collection
// element to the storage back end. The memento is made on the first
// StartWrite, from the parent's memento and the field, the parent's memento
// and a base class id, or a deferred request; a root visitor is given its
// memento. The visitor owns the memento: its destructor deletes it unless
// the memento's NeedsDeletion answers false. Visitors are not copied.
class PLINTOR_API cls_WriteVisitor {
 public:
  typedef cls_MementoWrite::Holder Holder;

  // Root visitor over a memento the caller made.
  explicit cls_WriteVisitor(cls_MementoWrite* memento);
  // The base-class part of the parent's object.
  cls_WriteVisitor(cls_WriteVisitor const& parent, unsigned baseClassId);
  // An object held in a field of the parent's object, by the shared holder
  // when one is given, else by address.
  cls_WriteVisitor(cls_WriteVisitor const& parent, cls_FieldHandle const& field, Holder const* holder,
                   void const* object);
  // A collection element whose memento the request makes; the request must
  // outlive the visitor.
  cls_WriteVisitor(cls_AgentRequest const& request, void const* object);
  cls_WriteVisitor(cls_WriteVisitor const&) = delete;
  cls_WriteVisitor& operator=(cls_WriteVisitor const&) = delete;
  ~cls_WriteVisitor();

  // Makes the memento unless there is one; non-zero when there is one
  // afterwards. A base-part visitor passes its base class id instead of
  // classId. A field or base-part visitor needs a parent with a memento.
  int StartWrite(unsigned classId, cls_Uid const& uid) const;

  // One field value each; nothing without a memento.
  void Write(cls_FieldHandle const& field, cow_String const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, double const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, float const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, unsigned int const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, int const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, unsigned short const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, short const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, unsigned char const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, char const& value) const { Put(field, value); }
  void Write(cls_FieldHandle const& field, bool const& value) const { Put(field, value); }
  // The text as a cow_String.
  void Write(cls_FieldHandle const& field, atr_String const& value) const;
  // A character pointer is text, not the bool it would convert to.
  void Write(cls_FieldHandle const& field, char const* value) const { Put(field, cow_String(value)); }
  // An enumeration, as its integer value.
  template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
  void Write(cls_FieldHandle const& field, E const& value) const {
    int number = static_cast<int>(value);
    WriteEnum(field, number);
  }
  void WriteEnum(cls_FieldHandle const& field, int const& value) const;

  // Child mementos from the visitor's own memento (null without one); the
  // caller releases them.
  cls_MementoWrite* MakeWriteObj(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                 Holder const* holder) const;
  cls_MementoWrite* MakeWriteObjWithPtr(cls_FieldHandle const& field, unsigned classId, cls_Uid const& uid,
                                        void const* object) const;
  cls_MementoWrite* MakeBaseWriteObj(unsigned baseClassId, cls_Uid const& uid) const;

  // 0 without a memento.
  int FieldIsPresent(cls_FieldHandle const& field) const;
  // Tells the memento of the object that owns this visitor's field which
  // collection code the field is written with; nothing on a visitor without
  // a parent, a parent without a memento, or a field without a name.
  void CheckCollectionType(cls_CollectionType expected) const;

  // A visitor marked as shared brackets its memento's writes with
  // StartSharedPtrOutput and EndSharedPtrOutput. Mark it before StartWrite.
  void SetShared(bool shared) { m_Shared = shared; }
  bool IsShared() const { return m_Shared; }

  cls_MementoWrite* GetMemento() const { return m_Memento; }
  cls_FieldHandle const& GetField() const { return m_Field; }

 private:
  template <class T>
  void Put(cls_FieldHandle const& field, T const& value) const {
    if (m_Memento) m_Memento->Write(field, value);
  }

  cls_WriteVisitor const* m_Parent;
  cls_FieldHandle m_Field;
  unsigned m_BaseClassId;
  Holder const* m_Holder;
  void const* m_Object;
  bool m_Shared;
  mutable cls_MementoWrite* m_Memento;
  cls_AgentRequest const* m_Request;
};

#endif
