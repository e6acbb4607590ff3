/*
 * Checks the order in which listed items are purged, when a purge stops, and what happens when
 * items change the lists from inside their own purge callback. Most items only claim to free bytes
 * and write their name to a shared log, so the order can be compared directly. Lists added by
 * earlier tests stay in the process-wide manager; tests therefore index from the value
 * AddPurgeList returns, and purges over all lists count on the older ones being empty. Items live
 * on the stack or in a local vector, so they have to be off their list before the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cam_test_support.h"

namespace {

// An item that frees a given number of bytes and notes the order of purges.
class CountedItem : public cam_MemoryItem {
 public:
  // Holds no block of the manager: the byte count is just what a purge reports, and the log
  // belongs to the fixture.
  CountedItem(std::string name, uint32_t bytes, std::vector<std::string>* log)
      : m_Name(std::move(name)), m_Bytes(bytes), m_Log(log) {}
  uint32_t GetSize() override { return m_Bytes; }
  uint32_t PurgeMemory() override {
    m_Log->push_back(m_Name);
    return m_Bytes;
  }
  std::string m_Name;
  uint32_t m_Bytes;
  std::vector<std::string>* m_Log;
};

class PurgeListTest : public CamTest {
 protected:
  void Add(int list, cam_CachePolicyEnm policy, CountedItem& item) {
    // A single item is passed as both the first and the last of its chain.
    Manager().AddItem(list, policy, &item, &item);
  }
  std::vector<std::string> m_Log;
};

TEST_F(PurgeListTest, FrontItemsGoFirstThenTheOldest) {
  int const list = Manager().AddPurgeList(1);
  CountedItem a("a", 1, &m_Log), b("b", 1, &m_Log), c("c", 1, &m_Log), d("d", 1, &m_Log);
  Add(list, cam_CachePolicyAppend, a);
  Add(list, cam_CachePolicyAppend, b);
  Add(list, cam_CachePolicyPrepend, c);
  Add(list, cam_CachePolicyPrepend, d);
  // Asking for 100 when the four items free 4 in all empties the list. d was put in front of c,
  // hence d, c, a, b.
  EXPECT_EQ(Manager().Purge(list, 100), 4u);
  EXPECT_EQ(m_Log, (std::vector<std::string>{"d", "c", "a", "b"}));
  for (CountedItem* item : {&a, &b, &c, &d}) EXPECT_FALSE(Manager().RemoveItem(item));
}

TEST_F(PurgeListTest, ChainIsLinkedWhole) {
  int const list = Manager().AddPurgeList(1);
  CountedItem a("a", 1, &m_Log), b("b", 1, &m_Log), c("c", 1, &m_Log);
  // The caller links the chain forward through Next() and hands over only its two ends.
  a.Next() = &b;
  b.Next() = &c;
  Manager().AddItem(list, cam_CachePolicyAppend, &a, &c);
  // Taking out the middle item shows that it was listed too, and the purge after it that a and c
  // are still joined.
  EXPECT_TRUE(Manager().RemoveItem(&b));
  EXPECT_EQ(Manager().Purge(list, 100), 2u);
  EXPECT_EQ(m_Log, (std::vector<std::string>{"a", "c"}));
}

struct PurgeRow {
  uint32_t m_FirstListFrees;
  uint32_t m_Expected;
  std::vector<std::string> m_Order;
};

TEST_F(PurgeListTest, PurgeOrderTakesTheNextListOnlyWhileShort) {
  // The target is 100. In the first row 60 is short, x brings 90, still short, and y ends at 120.
  // In the second row 150 is enough and the next list is left alone.
  for (PurgeRow const& row : {PurgeRow{60, 120, {"first", "x", "y"}}, PurgeRow{150, 150, {"first"}}}) {
    m_Log.clear();
    int const first = Manager().AddPurgeList(2);
    int* order = Manager().PurgeOrder();
    // Only these two lists take part: the older ones are empty.
    CountedItem big("first", row.m_FirstListFrees, &m_Log), x("x", 30, &m_Log), y("y", 30, &m_Log);
    Add(first, cam_CachePolicyAppend, big);
    Add(first + 1, cam_CachePolicyAppend, x);
    Add(first + 1, cam_CachePolicyAppend, y);
    EXPECT_EQ(order[first], first);
    // -1 walks the lists in purge order instead of purging a single one.
    EXPECT_EQ(Manager().Purge(-1, 100), row.m_Expected);
    EXPECT_EQ(m_Log, row.m_Order);
    // In the second row x and y are still listed and are about to go out of scope.
    Manager().RemoveItem(&x);
    Manager().RemoveItem(&y);
  }
}

TEST_F(PurgeListTest, PurgingOneListLeavesTheOthers) {
  int const first = Manager().AddPurgeList(2);
  CountedItem a("a", 10, &m_Log), b("b", 10, &m_Log);
  Add(first, cam_CachePolicyAppend, a);
  Add(first + 1, cam_CachePolicyAppend, b);
  // The list runs dry at 10 of the 1,000 bytes asked for, and the purge does not move on to the
  // next list.
  EXPECT_EQ(Manager().Purge(first, 1000), 10u);
  EXPECT_TRUE(Manager().RemoveItem(&b));
  // An index past the lists purges nothing.
  EXPECT_EQ(Manager().Purge(Manager().NumPurgeLists() + 5, 1000), 0u);
}

TEST_F(PurgeListTest, ItemFreeingNothingStillLeaves) {
  int const list = Manager().AddPurgeList(1);
  CountedItem zero("zero", 0, &m_Log);
  Add(list, cam_CachePolicyAppend, zero);
  // The item is unlinked although it frees nothing.
  EXPECT_EQ(Manager().Purge(list, 10), 0u);
  EXPECT_EQ(m_Log, std::vector<std::string>{"zero"});
  EXPECT_FALSE(Manager().RemoveItem(&zero));
}

TEST_F(PurgeListTest, RemovingWhatIsNotListed) {
  CountedItem never("never", 1, &m_Log);
  EXPECT_FALSE(Manager().RemoveItem(&never));
  EXPECT_FALSE(Manager().RemoveItem(nullptr));
  int const list = Manager().AddPurgeList(1);
  // With this policy the item is not put on the list at all.
  Add(list, cam_CachePolicyNone, never);
  EXPECT_FALSE(Manager().RemoveItem(&never));
}

TEST_F(PurgeListTest, AddingListsExtendsThePurgeOrder) {
  int const before = Manager().NumPurgeLists();
  int const first = Manager().AddPurgeList(3);
  EXPECT_EQ(first, before);
  EXPECT_EQ(Manager().NumPurgeLists(), before + 3);
  int* order = Manager().PurgeOrder();
  // New lists join the end of the purge order in the order of their indexes.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(order[first + i], first + i);
}

TEST_F(PurgeListTest, ManyListsEachKeepTheirItems) {
  int const first = Manager().AddPurgeList(100);
  std::vector<std::unique_ptr<CountedItem>> items;
  for (int i = 0; i < 100; ++i) {
    items.push_back(std::make_unique<CountedItem>(std::to_string(i), 1, &m_Log));
    Add(first + i, cam_CachePolicyAppend, *items.back());
  }
  EXPECT_EQ(Manager().Purge(first + 99, 10), 1u);
  EXPECT_EQ(m_Log, std::vector<std::string>{"99"});
  // The target of 1,000 cannot be met by 99 items of one byte, so each remaining list is emptied,
  // starting with item 0.
  EXPECT_EQ(Manager().Purge(-1, 1000), 99u);
  EXPECT_EQ(m_Log.size(), 100u);
  EXPECT_EQ(m_Log[1], "0");
}

// Removes itself from inside the purge, or adds itself again (at the front,
// which takes the head by blocking and the node after it by try-lock only).
class ReentrantItem : public cam_MemoryItem {
 public:
  ReentrantItem(int list, bool readd) : m_List(list), m_Readd(readd) {}
  // Calls back into the manager for the very list being purged, so the purge must not hold a lock
  // that these calls wait for.
  uint32_t PurgeMemory() override {
    if (m_Readd) {
      Manager().AddItem(m_List, cam_CachePolicyPrepend, this, this);
    } else {
      m_RemovedItself = Manager().RemoveItem(this);
    }
    return 10;
  }
  int m_List;
  bool m_Readd;
  // Starts true, so finding it false proves that the callback ran and that the item was already
  // off the list by then.
  bool m_RemovedItself = true;
};

TEST_F(PurgeListTest, ItemRemovingItselfLeavesItsNeighboursListed) {
  int const list = Manager().AddPurgeList(1);
  ReentrantItem self(list, false);
  CountedItem a("a", 1, &m_Log), b("b", 1, &m_Log);
  Manager().AddItem(list, cam_CachePolicyAppend, &self, &self);
  Add(list, cam_CachePolicyAppend, a);
  Add(list, cam_CachePolicyAppend, b);
  // The 10 bytes from the first item cover the 5 asked for, so a and b are not purged.
  EXPECT_EQ(Manager().Purge(list, 5), 10u);
  EXPECT_FALSE(self.m_RemovedItself);
  EXPECT_TRUE(Manager().RemoveItem(&a));
  EXPECT_TRUE(Manager().RemoveItem(&b));
}

TEST_F(PurgeListTest, ItemAddingItselfAgainStaysListed) {
  int const list = Manager().AddPurgeList(1);
  ReentrantItem again(list, true);
  CountedItem a("a", 1, &m_Log);
  Manager().AddItem(list, cam_CachePolicyAppend, &again, &again);
  Add(list, cam_CachePolicyAppend, a);
  EXPECT_EQ(Manager().Purge(list, 5), 10u);
  // The item was linked in again during its own purge, so this finds it and takes it off before it
  // goes out of scope.
  EXPECT_TRUE(Manager().RemoveItem(&again));
  EXPECT_TRUE(Manager().RemoveItem(&a));
}

}  // namespace
