#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "cls/cls_HistoryEntry.h"
#include "cls/cls_Uid.h"
#include "fresh_thread.h"

namespace {

// A host's history record. A conforming one unlinks itself when destroyed;
// the other forgets to.
class Record : public cls_HistoryEntry {
 public:
  explicit Record(int* deleted, bool unlinks = true) : m_Deleted(deleted), m_Unlinks(unlinks) {}
  ~Record() override {
    ++*m_Deleted;
    if (m_Unlinks) UnLink();
  }
  void Attach(cls_Uid const& uid) { Link(uid.GetEntry()->GetAnchor()); }
  void Attach(cls_HistoryEntry* anchor) { Link(anchor); }
  void Detach() { UnLink(); }

 private:
  int* m_Deleted;
  bool m_Unlinks;
};

// A record that keeps a uid of another identity alive.
class UidRecord : public Record {
 public:
  UidRecord(int* deleted, cls_Uid const& kept) : Record(deleted), m_Kept(kept) {}
  cls_Uid m_Kept;
};

TEST(Uid, CopiesShareOneCountedEntry) {
  cls_Uid a;
  EXPECT_EQ(a.GetEntry()->GetCount(), 1);
  {
    cls_Uid b(a);
    cls_Uid c(a.GetEntry());
    cls_Uid d = cls_Uid::AllocateUid();
    EXPECT_EQ(b.GetEntry(), a.GetEntry());
    EXPECT_EQ(c.GetEntry(), a.GetEntry());
    EXPECT_NE(d.GetEntry(), a.GetEntry());
    EXPECT_EQ(a.GetEntry()->GetCount(), 3);
    EXPECT_EQ(d.GetEntry()->GetCount(), 1);
    d = b;
    EXPECT_EQ(a.GetEntry()->GetCount(), 4);
  }
  EXPECT_EQ(a.GetEntry()->GetCount(), 1);
}

TEST(Uid, AssignmentToItselfOrItsOwnIdentityKeepsTheCount) {
  cls_Uid a;
  cls_Uid b(a);
  cls_UidCatalogEntry* entry = a.GetEntry();
  cls_Uid& self = a;
  a = self;
  EXPECT_EQ(a.GetEntry(), entry);
  EXPECT_EQ(entry->GetCount(), 2);
  a = b;
  EXPECT_EQ(a.GetEntry(), entry);
  EXPECT_EQ(entry->GetCount(), 2);
}

TEST(Uid, LastReleaseDeletesTheHistoryRing) {
  int deleted = 0;
  cls_Uid kept;
  {
    cls_Uid a;
    cls_Uid b(a);
    (new Record(&deleted))->Attach(a);
    (new Record(&deleted, false))->Attach(a);  // forgets to unlink
    (new Record(&deleted))->Attach(b);
    b = kept;
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 3);
  // The reused entry starts with an empty ring.
  cls_Uid fresh;
  cls_HistoryEntry* anchor = fresh.GetEntry()->GetAnchor();
  EXPECT_EQ(anchor->Next(), anchor);
}

TEST(Uid, NewUidOnTheLastHandleDeletesTheOldHistory) {
  int deleted = 0;
  cls_Uid a;
  cls_Uid shared(a);
  (new Record(&deleted))->Attach(a);
  cls_UidCatalogEntry* old = a.GetEntry();

  a.NewUid();  // the identity lives on in shared
  EXPECT_NE(a.GetEntry(), old);
  EXPECT_EQ(a.GetEntry()->GetCount(), 1);
  EXPECT_EQ(old->GetCount(), 1);
  EXPECT_EQ(deleted, 0);

  shared.NewUid();
  EXPECT_EQ(deleted, 1);
  EXPECT_NE(shared.GetEntry(), a.GetEntry());
}

TEST(Uid, AssigningFromAUidHeldInTheReleasedHistory) {
  int deleted = 0;
  cls_Uid other;
  cls_Uid a;
  auto* record = new UidRecord(&deleted, other);
  record->Attach(a);
  EXPECT_EQ(other.GetEntry()->GetCount(), 2);
  // a's identity goes, and with it the record that holds the source.
  a = record->m_Kept;
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(a.GetEntry(), other.GetEntry());
  EXPECT_EQ(other.GetEntry()->GetCount(), 2);
}

TEST(HistoryEntry, LinkInsertsAfterTheAnchorAndUnLinkCloses) {
  int deleted = 0;
  cls_Uid uid;
  cls_HistoryEntry* anchor = uid.GetEntry()->GetAnchor();
  Record first(&deleted), second(&deleted);
  EXPECT_EQ(first.Next(), &first);

  first.Attach(anchor);
  EXPECT_EQ(anchor->Next(), &first);
  EXPECT_EQ(first.Next(), anchor);
  second.Attach(anchor);
  EXPECT_EQ(anchor->Next(), &second);
  EXPECT_EQ(second.Next(), &first);
  EXPECT_EQ(first.Next(), anchor);

  second.Detach();
  EXPECT_EQ(second.Next(), &second);
  EXPECT_EQ(anchor->Next(), &first);

  // Linking an entry of one ring into another takes it out of the first.
  cls_Uid other;
  cls_HistoryEntry* otherAnchor = other.GetEntry()->GetAnchor();
  first.Attach(otherAnchor);
  EXPECT_EQ(anchor->Next(), anchor);
  EXPECT_EQ(otherAnchor->Next(), &first);
  EXPECT_EQ(first.Next(), otherAnchor);
  first.Detach();
}

// Entries come 2048 to a chunk, laid out in order; released entries are
// reused most recently released first; entries released on another thread
// return to the pool that owns them.
TEST(UidPool, ChunksOf2048AndLastInFirstOutReuse) {
  RunOnFreshThread([] {
    constexpr int k_Chunk = 2048;
    std::vector<std::optional<cls_Uid>> uids(k_Chunk + 1);
    for (auto& u : uids) u.emplace();
    cls_UidCatalogEntry* const first = uids[0]->GetEntry();
    for (int i = 0; i < k_Chunk; ++i) ASSERT_EQ(uids[i]->GetEntry(), first + i) << i;
    cls_UidCatalogEntry* const second = uids[k_Chunk]->GetEntry();
    EXPECT_TRUE(second < first || second >= first + k_Chunk);

    std::vector<cls_UidCatalogEntry*> released;
    for (int i : {5, 2047, 0, 2048, 17}) {
      released.push_back(uids[i]->GetEntry());
      uids[i].reset();
    }
    for (auto it = released.rbegin(); it != released.rend(); ++it) {
      cls_Uid again;
      EXPECT_EQ(again.GetEntry(), *it);
      uids.emplace_back(again);
    }
  });
}

TEST(UidPool, EntriesReleasedElsewhereReturnToTheirOwner) {
  RunOnFreshThread([] {
    constexpr int k_Chunk = 2048;
    auto* uids = new std::vector<cls_Uid>(k_Chunk);
    cls_UidCatalogEntry* const first = (*uids)[0].GetEntry();
    // The whole chunk is in use; another thread drops every uid.
    std::thread([uids] {
      delete uids;
      FinalizeThisThread();
    }).join();
    std::vector<cls_Uid> again(k_Chunk);
    for (cls_Uid const& u : again) {
      ASSERT_GE(u.GetEntry(), first);
      ASSERT_LT(u.GetEntry(), first + k_Chunk);
    }
  });
}

TEST(UidPool, FinalizerFreesTheThreadsPoolOnce) {
  RunOnFreshThread([] {
    EXPECT_EQ(cls_Uid::FinalizeThreadPool(), 0);
    { cls_Uid u; }
    EXPECT_EQ(cls_Uid::FinalizeThreadPool(), 1);
    EXPECT_EQ(cls_Uid::FinalizeThreadPool(), 0);
    // A later uid makes a new pool.
    cls_Uid v;
    EXPECT_EQ(v.GetEntry()->GetCount(), 1);
  });
}

}  // namespace
