/*
 * Checks that a copy-on-write map holding uids takes and gives back one count per entry when
 * entries are removed, overwritten, copied or destroyed with the map. The fixture keeps a second
 * handle to each uid outside the map, so a count reads 2 while the map holds the uid and 1 once it
 * is released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_UidMap.h"

namespace {

constexpr int k_Keys = 64;

cow_String Key(int i) { return cow_String(("key" + std::to_string(i)).c_str()); }

// A map of k_Keys uids, each also held outside it: every count is 2.
struct Fixture {
  Fixture() {
    outside.reserve(k_Keys);
    for (int i = 0; i < k_Keys; ++i) {
      outside.emplace_back();
      map.Insert(Key(i), outside.back());
    }
  }
  std::vector<cls_Uid> outside;
  cow_Map<cow_String, cls_Uid> map;
};

TEST(UidMap, RemoveReleasesTheRemovedUidOnceAndMovedEntriesKeepTheirCounts) {
  Fixture f;
  std::vector<bool> present(k_Keys, true);
  // Insertion order removes the root first each time, so the most entries
  // move up.
  for (int r = 0; r < k_Keys; ++r) {
    ASSERT_TRUE(f.map.Remove(Key(r)));
    EXPECT_FALSE(f.map.Remove(Key(r)));
    present[r] = false;
    for (int i = 0; i < k_Keys; ++i) {
      // After round 0, key 0 reads 1 and keys 1 to 63 read 2; a count lost or doubled while
      // entries move would show here.
      ASSERT_EQ(f.outside[i].GetEntry()->GetCount(), present[i] ? 2 : 1) << "key " << i << " after " << r;
      if (present[i]) {
        ASSERT_EQ(f.map.ConstGet(Key(i)).GetEntry(), f.outside[i].GetEntry());
      }
    }
  }
  EXPECT_EQ(f.map.Length(), 0);
}

TEST(UidMap, InsertOverAKeySharesTheNewAndReleasesTheOld) {
  Fixture f;
  cls_Uid fresh;
  f.map.Insert(Key(7), fresh);
  EXPECT_EQ(f.outside[7].GetEntry()->GetCount(), 1);
  EXPECT_EQ(fresh.GetEntry()->GetCount(), 2);
  EXPECT_TRUE(f.map.IsMember(Key(7)));
  // Assigning through the reference replaces the stored uid in place: fresh, key 7 and key 8 make
  // 3 holders.
  f.map.Get(Key(8)) = fresh;
  EXPECT_EQ(f.outside[8].GetEntry()->GetCount(), 1);
  EXPECT_EQ(fresh.GetEntry()->GetCount(), 3);
}

TEST(UidMap, CopiesShareTheUidsUntilEitherChanges) {
  Fixture f;
  {
    cow_Map<cow_String, cls_Uid> copy(f.map);
    // The copy adds no counts yet, as both maps still share one set of entries.
    EXPECT_EQ(f.outside[0].GetEntry()->GetCount(), 2);
    ASSERT_TRUE(copy.Remove(Key(0)));
    // The original keeps its entry for key 0.
    EXPECT_EQ(f.outside[0].GetEntry()->GetCount(), 2);
    EXPECT_EQ(f.map.ConstGet(Key(0)).GetEntry(), f.outside[0].GetEntry());
  }
  for (int i = 0; i < k_Keys; ++i) EXPECT_EQ(f.outside[i].GetEntry()->GetCount(), 2) << i;
}

TEST(UidMap, DestroyingTheMapReleasesEveryUid) {
  std::vector<cls_Uid> outside;
  {
    Fixture f;
    outside = f.outside;
  }
  for (cls_Uid const& u : outside) EXPECT_EQ(u.GetEntry()->GetCount(), 1);
}

}  // namespace
