// A thread's uid pool allocates its catalog entries a chunk at a time. When
// that allocation fails, the uids of the thread keep their identities and a
// later uid gets a chunk as before.
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "cls/cls_Uid.h"
#include "fresh_thread.h"

namespace {

std::vector<cls_UidCatalogEntry*> EntriesOf(std::vector<cls_Uid> const& uids) {
  std::vector<cls_UidCatalogEntry*> out;
  for (cls_Uid const& u : uids) out.push_back(u.GetEntry());
  return out;
}

// Makes uids until one takes a new chunk, then as many more as fill it: the
// thread's pool then has no free entry.
std::vector<cls_Uid> FillChunk() {
  std::vector<cls_Uid> uids;
  uint64_t allocations = 0;
  do allocations = CountAllocations([&] { uids.emplace_back(); });
  while (allocations == 0);
  std::vector<cls_Uid> rest;
  uint64_t const more = CountAllocations([&] {
    while (rest.size() + 1 < 2048) rest.emplace_back();
  });
  EXPECT_EQ(more, 0u) << "a chunk holds 2048 entries";
  uids.insert(uids.end(), rest.begin(), rest.end());
  return uids;
}

struct UidCase {
  char const* name;
  // Takes one entry from the pool; the uid it made or renewed is the result.
  std::function<cls_Uid*(std::vector<cls_Uid>& held, cls_Uid& fresh)> take;
};

void PrintTo(UidCase const& c, std::ostream* os) { *os << c.name; }

class UidAllocationFailure : public ::testing::TestWithParam<UidCase> {};

TEST_P(UidAllocationFailure, FailedChunkLeavesEveryUidItsIdentity) {
  RunOnFreshThread([] {
    std::vector<cls_Uid> held = FillChunk();
    std::vector<cls_UidCatalogEntry*> const entries = EntriesOf(held);
    cls_Uid* made = nullptr;
    std::vector<cls_Uid> fresh;
    fresh.reserve(1);
    AllocationFailureWalk const walk = FailEachAllocation(
        [&] {
          fresh.clear();
          made = GetParam().take(held, fresh.emplace_back(held.back()));
        },
        [&] {
          EXPECT_EQ(EntriesOf(held), entries);
          for (cls_Uid const& u : held) ASSERT_EQ(u.GetEntry()->GetCount(), u.GetEntry() == entries.back() ? 2 : 1);
        });
    EXPECT_EQ(walk.failures, 1);  // the chunk is one block
    ASSERT_NE(made, nullptr);
    std::set<cls_UidCatalogEntry*> distinct(entries.begin(), entries.end());
    EXPECT_EQ(distinct.count(made->GetEntry()), 0u) << "an entry in use was handed out again";
    EXPECT_EQ(made->GetEntry()->GetCount(), 1);
    // The new chunk is whole: its other entries come without allocating.
    std::vector<cls_Uid> more;
    EXPECT_EQ(CountAllocations([&] {
                while (more.size() + 1 < 2048) more.emplace_back();
              }),
              0u);
    for (cls_Uid const& u : more) distinct.insert(u.GetEntry());
    distinct.insert(made->GetEntry());
    EXPECT_EQ(distinct.size(), entries.size() + 2048);
  });
}

// The thread's first uid makes its pool and the pool's first chunk.
TEST(UidAllocationFailure, FailedFirstUidOfAThreadLeavesNoPoolHalfMade) {
  RunOnFreshThread([] {
    std::vector<cls_Uid> uids;
    AllocationFailureWalk const walk =
        FailEachAllocation([&] { uids.emplace_back(); }, [&] { EXPECT_TRUE(uids.empty()); });
    EXPECT_GT(walk.failures, 0);
    ASSERT_EQ(uids.size(), 1u);
    EXPECT_EQ(CountAllocations([&] { uids.emplace_back(); }), 0u);
    EXPECT_NE(uids[0].GetEntry(), uids[1].GetEntry());
  });
}

INSTANTIATE_TEST_SUITE_P(Takes, UidAllocationFailure,
                         ::testing::Values(UidCase{"NewUid",
                                                   [](std::vector<cls_Uid>&, cls_Uid& copy) {
                                                     // A second share of the last uid's entry
                                                     // renews its identity: a failure keeps it.
                                                     copy.NewUid();
                                                     return &copy;
                                                   }},
                                           UidCase{"AllocateUid",
                                                   [](std::vector<cls_Uid>& held, cls_Uid&) {
                                                     held.push_back(cls_Uid::AllocateUid());
                                                     return &held.back();
                                                   }}),
                         [](::testing::TestParamInfo<UidCase> const& info) { return info.param.name; });

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
