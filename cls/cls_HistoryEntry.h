#ifndef CLS_CLS_HISTORYENTRY_H
#define CLS_CLS_HISTORYENTRY_H

#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_UidCatalogEntry;

// A record a host attaches to a persistent identity: entries form a ring
// through the anchor of the identity's catalog entry. A new entry is a ring
// of one. When the last handle of the identity goes, every entry of its
// ring is taken out of the ring and deleted through its virtual destructor.
// An entry that is still linked unlinks itself in its derived destructor.
class PLINTOR_API cls_HistoryEntry : public mem_AllocationOperators {
 public:
  cls_HistoryEntry() : m_Next(this), m_Prev(this) {}
  // A ring member cannot be copied into place: the ring would not know it.
  cls_HistoryEntry(cls_HistoryEntry const&) = delete;
  cls_HistoryEntry& operator=(cls_HistoryEntry const&) = delete;
  // Leaves the links alone.
  virtual ~cls_HistoryEntry();

  cls_HistoryEntry* Next() const { return m_Next; }

 protected:
  // Inserts this entry into the anchor's ring right after the anchor; an
  // entry of another ring is taken out of that ring first.
  void Link(cls_HistoryEntry* anchor);
  // Takes this entry out of its ring; it becomes a ring of one.
  void UnLink();

 private:
  friend class cls_UidCatalogEntry;

  cls_HistoryEntry* m_Next;
  cls_HistoryEntry* m_Prev;
};

#endif
