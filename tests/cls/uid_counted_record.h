#ifndef TESTS_CLS_UID_COUNTED_RECORD_H
#define TESTS_CLS_UID_COUNTED_RECORD_H

#include <atomic>

#include "cls/cls_HistoryEntry.h"
#include "cls/cls_Uid.h"

// A history record linked to a uid's identity that counts its deletion,
// from whichever thread drops the identity's last uid.
class CountedRecord : public cls_HistoryEntry {
 public:
  CountedRecord(std::atomic<int>* deleted, cls_Uid const& uid) : m_Deleted(deleted) {
    Link(uid.GetEntry()->GetAnchor());
  }
  ~CountedRecord() override {
    m_Deleted->fetch_add(1, std::memory_order_relaxed);
    UnLink();
  }

 private:
  std::atomic<int>* m_Deleted;
};

#endif
