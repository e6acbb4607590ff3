#include "cls/cls_HistoryEntry.h"

cls_HistoryEntry::~cls_HistoryEntry() {}

void cls_HistoryEntry::Link(cls_HistoryEntry* anchor) {
  // An entry of another ring leaves it first, so that ring stays closed.
  if (m_Next != this) UnLink();
  m_Next = anchor->m_Next;
  m_Prev = anchor;
  anchor->m_Next->m_Prev = this;
  anchor->m_Next = this;
}

void cls_HistoryEntry::UnLink() {
  m_Prev->m_Next = m_Next;
  m_Next->m_Prev = m_Prev;
  m_Next = this;
  m_Prev = this;
}
