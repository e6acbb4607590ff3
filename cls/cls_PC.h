#ifndef CLS_CLS_PC_H
#define CLS_CLS_PC_H

#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Base of the persistent collections whose contents live behind a storage
// agent. Collections can be chained in a circular doubly linked list; a
// collection in no list points at itself both ways. A list belongs to one
// thread at a time.
class PLINTOR_API cls_PC : public mem_AllocationOperators {
 public:
  // A list of one.
  cls_PC() : m_Next(this), m_Prev(this) {}
  // The copy is a list of one: the source's list does not know it.
  cls_PC(cls_PC const&) : m_Next(this), m_Prev(this) {}
  // Leaves the links alone: a collection stays in its own list. Derived
  // assignments Unlink first where they take over another's state.
  cls_PC& operator=(cls_PC const&) { return *this; }
  // Takes the collection out of its list.
  virtual ~cls_PC();

  // Writes cached contents to the storage agent. Every concrete collection
  // overrides it; the base reports the omission and ends the process.
  virtual void Flush() const;
  // Lets go of the storage agent. Every concrete collection overrides it;
  // the base reports the omission and ends the process.
  virtual void Detach();

  // Puts other into this collection's list just before this one (at the end
  // of the list that starts here), taking it out of its own list first.
  void Link(cls_PC* other);

  cls_PC* GetNext() const { return m_Next; }
  cls_PC* GetPrev() const { return m_Prev; }

 protected:
  // Takes this collection out of its list and makes it a list of one.
  void Unlink();
  // Makes this collection a list of one without touching its neighbours,
  // which keep pointing at it.
  void Reset() {
    m_Next = this;
    m_Prev = this;
  }

 private:
  cls_PC* m_Next;
  cls_PC* m_Prev;
};

#endif
