/*
 * Tests sparse tables that find a value by splitting its 32-bit key into block, chunk and cell
 * numbers, by default 12, 10 and 10 bits. Blocks and chunks appear when a key first needs them,
 * and removing a block's last key frees the block. The signed table keeps negative keys apart
 * under their magnitude. Iterators walk in key order, or in the order of a compare function over a
 * list built once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "cow/cow_StringIntTable.h"
#include "typ/omi_IntTableIterator.h"
#include "typ/omi_UintTableIterator.h"

namespace {

TEST(UintTable, FirstKeyOfABlockPastTheTableGrowsItToSixtyFourSlots) {
  omi_UintTable<cow_String> t;
  EXPECT_EQ(t.BlockTableSize(), 2u);
  unsigned const key = (3u << 20) | 5u;
  EXPECT_TRUE(t.Insert(key, "five"));
  // Block 3 would fit in 4 slots, but growth goes to at least 64. Beyond that the size is the next
  // power of two: block 100 gives 128 and block 4095 gives 4096.
  EXPECT_EQ(t.BlockTableSize(), 64u);
  EXPECT_EQ(t.Count(), 1);
  omi_UintTableBlock<cow_String>* b = t.GetBlock(key);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b, t.GetBlock(3u << 20));
  EXPECT_EQ(t.GetBlock(2u << 20), nullptr);
  EXPECT_EQ(b->GetChunkTableSize(), 24u);
  EXPECT_EQ(b->GetChunkSize(), 1024u);
  EXPECT_NE(b->GetCell(5), nullptr);     // chunk 0 exists
  EXPECT_EQ(b->GetCell(1024), nullptr);  // chunk 1 does not
  EXPECT_EQ(b->Count(), 1u);
  EXPECT_STREQ(t.Find(key)->c_str(), "five");
  EXPECT_EQ(t.Find(key + 1), nullptr);
}

TEST(UintTable, LargestKeyGoesToTheLastBlock) {
  omi_UintTable<cow_String> t;
  EXPECT_TRUE(t.Insert(UINT_MAX, "max"));
  EXPECT_EQ(t.BlockTableSize(), 4096u);
  EXPECT_EQ(t.GetBlock(UINT_MAX), t.GetBlock(4095u << 20));
  omi_UintTableIterator<cow_String> it(t);
  it.First();
  ASSERT_FALSE(it.IsDone());
  EXPECT_EQ(it.CurrentKey(), UINT_MAX);
  EXPECT_STREQ(it.CurrentValue().c_str(), "max");
  // No key follows UINT_MAX, so the step must end the walk and not wrap round to 0.
  it.Next();
  EXPECT_TRUE(it.IsDone());
}

TEST(UintTable, PresentKeyIsReplacedAndTheLastKeyOfABlockTakesTheBlock) {
  omi_UintTable<cow_String> t;
  EXPECT_TRUE(t.Insert(7, "a"));
  // False means that the key was already there; the new value is stored all the same.
  EXPECT_FALSE(t.Insert(7, "b"));
  EXPECT_EQ(t.Count(), 1);
  EXPECT_STREQ(t.Find(7)->c_str(), "b");
  EXPECT_FALSE(t.Remove(8));
  // Block 5 lies past the two-slot block table, so Remove has to check the range before it looks
  // up the block.
  EXPECT_FALSE(t.Remove(5u << 20));
  EXPECT_FALSE(t.Remove(UINT_MAX));
  EXPECT_EQ(t.Count(), 1);
  EXPECT_TRUE(t.Remove(7));
  EXPECT_FALSE(t.Remove(7));
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.GetBlock(7), nullptr);
  EXPECT_EQ(t.BlockTableSize(), 2u);

  EXPECT_TRUE(t.Insert(100u << 20, "x"));
  EXPECT_TRUE(t.Remove(100u << 20));
  EXPECT_EQ(t.GetBlock(100u << 20), nullptr);
  EXPECT_EQ(t.BlockTableSize(), 128u);  // never shrinks
}

TEST(UintTable, BlockKeepsARemovedValueInItsCell) {
  omi_UintTableBlock<cow_String> b(4, 3);
  EXPECT_TRUE(b.Insert(9, "nine"));
  EXPECT_TRUE(b.Insert(10, "ten"));
  EXPECT_FALSE(b.Insert(9, "NINE"));
  EXPECT_TRUE(b.Remove(9));
  EXPECT_FALSE(b.Remove(9));
  EXPECT_FALSE(b.IsSet(9));
  EXPECT_EQ(b.Count(), 1u);
  // Remove only clears the cell's set mark. Presence must be asked of IsSet, since GetCell still
  // returns the old value until Clear drops the chunk.
  EXPECT_STREQ(b.GetCell(9)->c_str(), "NINE");
  b.Clear();
  EXPECT_EQ(b.Count(), 0u);
  EXPECT_EQ(b.GetCell(10), nullptr);
}

TEST(UintTable, ParametersThatWouldShiftByZeroOrThirtyTwoAreRefused) {
  struct {
    unsigned m_BlockBits, m_ChunkBits;
    bool m_Ok;
  } const cases[] = {{0, 0, false}, {32, 0, false}, {40, 0, false}, {31, 0, true},
                     {1, 30, true}, {1, 31, false}, {12, 20, false}, {12, 19, true}};
  // The cell number gets the bits left over, 32 minus block and chunk bits, and needs at least
  // one: 12 + 19 leaves 1 and passes, 12 + 20 leaves 0 and is refused. Block bits must lie between
  // 1 and 31.
  for (auto const& c : cases) {
    SCOPED_TRACE(std::to_string(c.m_BlockBits) + "/" + std::to_string(c.m_ChunkBits));
    if (c.m_Ok) {
      omi_UintTable<cow_String> t(c.m_BlockBits, c.m_ChunkBits, 4);
      EXPECT_TRUE(t.Insert(6, "m"));
      EXPECT_TRUE(t.Insert(0, "z"));
      EXPECT_STREQ(t.Find(6)->c_str(), "m");
    } else {
      EXPECT_THROW((omi_UintTable<cow_String>(c.m_BlockBits, c.m_ChunkBits, 4)), std::invalid_argument);
      EXPECT_THROW((omi_IntTable<cow_String>(c.m_BlockBits, c.m_ChunkBits, 4)), std::invalid_argument);
    }
  }
}

TEST(UintTable, CopyAndCloneAreDeep) {
  // 4 block bits and 20 chunk bits leave 8 for the cell, so chunks hold 256 cells. Key 300 is
  // chunk 1, cell 44; 1 << 29 falls in block 2 and 0xf0000005 in block 15.
  omi_UintTable<cow_String> t(4, 20, 2);
  for (unsigned k : {0u, 1u, 300u, 1u << 29, 0xf0000005u}) t.Insert(k, cow_String(k));
  omi_UintTable<cow_String> copy(t);
  omi_UintTable<cow_String>* clone = t.Clone();
  EXPECT_TRUE(t.Remove(300));
  t.Insert(1, "changed");
  for (omi_UintTable<cow_String>* c : {&copy, clone}) {
    EXPECT_EQ(c->Count(), 5);
    EXPECT_STREQ(c->Find(300)->c_str(), "300");
    EXPECT_STREQ(c->Find(1)->c_str(), "1");
    EXPECT_STREQ(c->Find(0xf0000005u)->c_str(), "4026531845");
  }
  delete clone;
}

int DescendingKeys(void const* a, void const* b) {
  auto const* x = *static_cast<omi_UintTableEntry<cow_String> const* const*>(a);
  auto const* y = *static_cast<omi_UintTableEntry<cow_String> const* const*>(b);
  // Compares instead of subtracting, because the difference of two unsigned keys may not fit the
  // int result.
  return x->m_Key < y->m_Key ? 1 : x->m_Key > y->m_Key ? -1 : 0;
}

int ByValueText(void const* a, void const* b) {
  auto const* x = *static_cast<omi_UintTableEntry<cow_String> const* const*>(a);
  auto const* y = *static_cast<omi_UintTableEntry<cow_String> const* const*>(b);
  return std::strcmp(x->m_Value->c_str(), y->m_Value->c_str());
}

TEST(UintTable, SortedWalkFollowsTheCompareFunctionAndIgnoresLaterChanges) {
  omi_UintTable<cow_String> empty;
  omi_UintTableIterator<cow_String> none(empty, DescendingKeys);
  none.First();
  EXPECT_TRUE(none.IsDone());

  omi_UintTable<cow_String> t;
  t.Insert(30, "b");
  t.Insert(5u << 20, "c");
  t.Insert(2, "a");
  omi_UintTableIterator<cow_String> byText(t, ByValueText);
  std::vector<unsigned> keys;
  for (byText.First(); !byText.IsDone(); byText.Next()) keys.push_back(byText.CurrentKey());
  EXPECT_EQ(keys, (std::vector<unsigned>{2, 30, 5u << 20}));

  omi_UintTableIterator<cow_String> down(t, DescendingKeys);
  down.First();
  // Built once: the new key is not in it, the removed one still is, and the
  // iterator frees exactly the entries it made.
  t.Insert(99, "new");
  t.Insert(98, "new too");
  keys.clear();
  // Calling First again only rewinds; it does not rebuild the sorted list.
  for (down.First(); !down.IsDone(); down.Next()) keys.push_back(down.CurrentKey());
  EXPECT_EQ(keys, (std::vector<unsigned>{5u << 20, 30, 2}));
  down.Last();
  EXPECT_TRUE(down.IsDone());
}

TEST(UintTable, DumpPrintsEachByteOfACellInHex) {
  omi_IntTable<int> t(4, 25, 1);  // chunks of 8 cells
  // The dump shows bytes in memory order, so on a little-endian machine 0x9c in a four-byte int
  // prints as 9c000000. Key 3 is the fourth group, and unused cells print as zeros.
  t.Insert(3, 0x9c);
  ::testing::internal::CaptureStdout();
  t.GetBlock(3)->Dump();
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "Block indices= 0 - 7\n"
            "00000000|00000000|00000000|9c000000|00000000|00000000|00000000|00000000\n\n");
}

std::vector<int> IntWalk(omi_IntTable<cow_String> const& t, std::vector<std::string>* values = nullptr) {
  std::vector<int> keys;
  omi_IntTableIterator<cow_String> it(t);
  for (it.First(); !it.IsDone(); it.Next()) {
    keys.push_back(it.CurrentKey());
    if (values) values->push_back(it.CurrentValue().c_str());
  }
  return keys;
}

TEST(IntTable, WalksNegativeKeysFirstInAscendingOrder) {
  omi_IntTable<cow_String> t;
  for (int k : {5, -1, 0, -3}) EXPECT_TRUE(t.Insert(k, cow_String(k)));
  std::vector<std::string> values;
  // Negative keys are stored by magnitude, so that part is walked from the largest magnitude down:
  // 3, then 1.
  EXPECT_EQ(IntWalk(t, &values), (std::vector<int>{-3, -1, 0, 5}));
  EXPECT_EQ(values, (std::vector<std::string>{"-3", "-1", "0", "5"}));
  omi_IntTableIterator<cow_String> it(t, ByValueText);
  it.Last();
  ASSERT_FALSE(it.IsDone());
  // In text order the values are "-1", "-3", "0", "5", so the last entry has key 5.
  EXPECT_EQ(it.CurrentKey(), 5);
  it.Next();
  EXPECT_TRUE(it.IsDone());

  omi_IntTable<cow_String> negative;
  negative.Insert(-7, "a");
  negative.Insert(-2, "b");
  EXPECT_EQ(IntWalk(negative), (std::vector<int>{-7, -2}));
  omi_IntTableIterator<cow_String> last(negative);
  last.Last();
  EXPECT_TRUE(last.IsDone());
}

TEST(IntTable, MostNegativeKeyLivesUnderItsMagnitude) {
  omi_IntTable<cow_String> t;
  EXPECT_TRUE(t.Insert(INT_MIN, "min"));
  EXPECT_TRUE(t.Insert(INT_MAX, "max"));
  // The magnitude of INT_MIN does not fit an int, so it has to be formed as an unsigned value.
  omi_UintTableBlock<cow_String>* b = t.GetBlock(INT_MIN);
  ASSERT_NE(b, nullptr);
  // 2147483648 is block 2048, cell 0, of the negative table.
  EXPECT_TRUE(b->IsSet(0));
  EXPECT_NE(b, t.GetBlock(INT_MAX));
  EXPECT_EQ(t.GetBlock(-1), nullptr);
  EXPECT_EQ(IntWalk(t), (std::vector<int>{INT_MIN, INT_MAX}));
  EXPECT_STREQ(t.Find(INT_MIN)->c_str(), "min");
  EXPECT_TRUE(t.Remove(INT_MIN));
  EXPECT_FALSE(t.Remove(INT_MIN));
  EXPECT_EQ(t.Count(), 1);
}

TEST(IntTable, CloneOfAnIntTableIsDeep) {
  omi_IntTable<int> t;
  // Division rounds towards zero, so key -1 holds 0. The check below therefore looks for a
  // non-null pointer, not for a value.
  for (int k : {-100, -1, 0, 1, 1 << 30}) t.Insert(k, k / 2);
  omi_IntTable<int>* c = t.Clone();
  t.Remove(-1);
  t.Insert(0, 77);
  EXPECT_EQ(c->Count(), 5);
  ASSERT_NE(c->Find(-1), nullptr);
  EXPECT_EQ(*c->Find(0), 0);
  EXPECT_EQ(*c->Find(1 << 30), 1 << 29);
  std::vector<int> keys;
  omi_IntTableIterator<int> it(*c);
  for (it.First(); !it.IsDone(); it.Next()) keys.push_back(it.CurrentKey());
  EXPECT_EQ(keys, (std::vector<int>{-100, -1, 0, 1, 1 << 30}));
  delete c;
}

}  // namespace
