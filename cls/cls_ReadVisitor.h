#ifndef CLS_CLS_READVISITOR_H
#define CLS_CLS_READVISITOR_H

#include "cls/cls_FieldHandle.h"
#include "cls/cls_MementoRead.h"
#include "cls/cls_Uid.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/atr_String.h"

// A handle on one stored object's read memento: turns field reads into
// memento calls and makes the visitors of object fields and of the base
// part. A null memento answers every query with its neutral value. The
// visitor deletes its memento unless the memento's NeedsDeletion answers
// false.
//
// The copy constructor builds the visitor of the base-class part, which is
// how a read constructor hands its visitor to its base class. Passing a
// visitor by value therefore builds a base-part visitor: pass it by
// reference.
class PLINTOR_API cls_ReadVisitor {
 public:
  // Root visitor over a memento the caller obtained.
  explicit cls_ReadVisitor(cls_MementoRead* memento) : m_Memento(memento) {}
  // Visitor of an object field of the parent's object.
  cls_ReadVisitor(cls_ReadVisitor const& parent, cls_FieldHandle const& field);
  // Visitor of the base-class part of the parent's object.
  cls_ReadVisitor(cls_ReadVisitor const& parent);
  cls_ReadVisitor(cls_ReadVisitor&&) = delete;
  cls_ReadVisitor& operator=(cls_ReadVisitor const&) = delete;
  cls_ReadVisitor& operator=(cls_ReadVisitor&&) = delete;
  ~cls_ReadVisitor();

  // The memento's child mementos (null without a memento); the caller
  // releases them.
  cls_MementoRead* MakeReadObj(cls_FieldHandle const& field) const;
  cls_MementoRead* MakeBaseReadObj() const;

  // Empty without a memento.
  cow_String DbId() const;
  // 0 without a memento.
  int FieldIsPresent(cls_FieldHandle const& field) const;
  int DataIsPresent(cls_FieldHandle const& field) const;
  // The stored identity; a new one each call without a memento.
  cls_Uid GetUid() const;

  // The stored value, or the default when the memento does not hold the
  // field or there is no memento.
  cow_String Read(cls_FieldHandle const& field, cow_String const& def) const { return Get(field, def); }
  double Read(cls_FieldHandle const& field, double const& def) const { return Get(field, def); }
  float Read(cls_FieldHandle const& field, float const& def) const { return Get(field, def); }
  unsigned int Read(cls_FieldHandle const& field, unsigned int const& def) const { return Get(field, def); }
  int Read(cls_FieldHandle const& field, int const& def) const { return Get(field, def); }
  unsigned short Read(cls_FieldHandle const& field, unsigned short const& def) const { return Get(field, def); }
  short Read(cls_FieldHandle const& field, short const& def) const { return Get(field, def); }
  unsigned char Read(cls_FieldHandle const& field, unsigned char const& def) const { return Get(field, def); }
  char Read(cls_FieldHandle const& field, char const& def) const { return Get(field, def); }
  bool Read(cls_FieldHandle const& field, bool const& def) const { return Get(field, def); }
  // A character pointer default reads text, not the bool it would convert to.
  cow_String Read(cls_FieldHandle const& field, char const* def) const { return Get(field, cow_String(def)); }
  // Read as a cow_String with the default's text, returned as a new text.
  atr_String Read(cls_FieldHandle const& field, atr_String const& def) const;
  // An enumeration's integer value; 0 without a memento.
  int ReadEnum(cls_FieldHandle const& field) const;

  cls_MementoRead* GetMemento() const { return m_Memento; }

 private:
  template <class T>
  T Get(cls_FieldHandle const& field, T const& def) const {
    return m_Memento ? m_Memento->Read(field, def) : def;
  }

  cls_MementoRead* m_Memento;
};

#endif
