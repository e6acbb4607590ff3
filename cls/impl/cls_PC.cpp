/*
 * Joins objects into circular doubly linked rings, Link placing the other node just before this
 * one. The base Flush and Detach report and abort.
 */
#include "cls/cls_PC.h"

#include "cow/cow_abort.h"
#include "vessik/aio_cerr.h"

cls_PC::~cls_PC() { Unlink(); }

void cls_PC::Flush() const {
  aio_cerr.print("Can't flush non-specialized cls_PC object.\n").flush();
  cow_abort();
}

void cls_PC::Detach() {
  aio_cerr.print("Can't detach non-specialized cls_PC object.\n").flush();
  cow_abort();
}

void cls_PC::Link(cls_PC* other) {
  // A node alone points at itself; one still in a ring must leave it first, or its old neighbours
  // keep pointing at it.
  if (other->m_Next != other || other->m_Prev != other) other->Unlink();
  other->m_Next = this;
  other->m_Prev = m_Prev;
  m_Prev->m_Next = other;
  m_Prev = other;
}

void cls_PC::Unlink() {
  m_Prev->m_Next = m_Next;
  m_Next->m_Prev = m_Prev;
  Reset();
}
