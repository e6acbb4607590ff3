// Block list representation: size hints, table sizing, sharing of the table
// and of blocks, shrinking, and room in front.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "cow/cow_ListBlock.h"
#include "cow/cow_String.h"
#include "list_probe.h"

namespace {

using P = cow_ListProbe;

// Pins down how a list lays out its table, blocks and offset, read through the probe. Element i is
// reached through table slot (offset + i) >> shift, and the table and each block have separate
// share counts. A hint picks the block size, while Append and Resize fit the table in steps of 16
// slots. Copies share the whole table until one is written; that list then gets its own table and
// its own version of just the block it touches.
TEST(ListRepresentation, SizeHintPicksTableAndBlockSize) {
  struct Case {
    int hint;
    // From hint 256 up, the rows come to 16 slots plus the blocks the hint fills: 300 elements in
    // blocks of 32 need 10, so 26.
    int numSlots;  // 0: no table
    // A block has 1 << shift cells. Above the minimum of 16, that is the largest power of two
    // within an eighth of the hint: 1000 / 8 = 125 gives 64, so shift 6.
    int shift;
  } const cases[] = {
      {-5, 16, 4},  {0, 0, 4},    {1, 16, 4},    {255, 16, 4},  {256, 24, 5},
      {300, 26, 5}, {1000, 32, 6}, {5000, 26, 9}, {1024, 24, 7},
  };
  for (Case const& c : cases) {
    cow_List<int> l(cow_ListWithHint, c.hint);
    SCOPED_TRACE(c.hint);
    EXPECT_EQ(P::NumSlots(l), c.numSlots);
    EXPECT_EQ(P::HasTable(l), c.numSlots != 0);
    EXPECT_EQ(P::Shift(l), c.shift);
    EXPECT_EQ(l.Length(), 0);
    EXPECT_EQ(P::BlockCount(l), 0);
  }
}

TEST(ListRepresentation, FirstAppendResizesTheTableAndKeepsTheHintedBlocks) {
  cow_List<int> l(cow_ListWithHint, 1000);
  l.Append(1);
  // One element in 64-cell blocks needs a single step of 16 slots, so the 32 hinted slots shrink
  // to 16.
  EXPECT_EQ(P::NumSlots(l), 16);
  EXPECT_EQ(P::Shift(l), 6);
  EXPECT_EQ(l.ConstGet(0), 1);
}

TEST(ListRepresentation, DefaultListHasNoTableAndCopiesDoNotGiveItOne) {
  cow_List<int> a;
  EXPECT_FALSE(P::HasTable(a));
  cow_List<int> b(a);
  EXPECT_EQ(P::ShareCount(a), 2);
  b.Append(7);
  EXPECT_FALSE(P::HasTable(a));
  EXPECT_EQ(a.Length(), 0);
  EXPECT_EQ(P::ShareCount(a), 1);
  EXPECT_EQ(b.Length(), 1);
}

TEST(ListRepresentation, ResizeSizesTheTableInStepsOfSixteenAndNeverLengthens) {
  cow_List<int> l;
  for (int k = 0; k < 10; ++k) l.Append(k);
  l.Resize(1000);
  EXPECT_EQ(l.Length(), 10);
  EXPECT_EQ(P::NumSlots(l), 64);  // 1000 cells of 16, rounded up to 16 slots
  EXPECT_EQ(l.ConstGet(9), 9);
  l.Resize(5);
  EXPECT_EQ(l.Length(), 5);
  EXPECT_EQ(P::NumSlots(l), 16);
  EXPECT_EQ(l.ConstGet(4), 4);
}

TEST(ListRepresentation, ResizeToZero) {
  cow_List<int> big(cow_ListWithHint, 5000);
  for (int k = 0; k < 600; ++k) big.Append(k);
  EXPECT_EQ(P::Shift(big), 9);
  big.Resize(0);
  EXPECT_EQ(big.Length(), 0);
  EXPECT_EQ(P::Offset(big), 0);
  EXPECT_EQ(P::Shift(big), 4);
  EXPECT_FALSE(P::HasTable(big));

  cow_List<int> empty(cow_ListWithHint, 5000);
  empty.Resize(0);
  EXPECT_FALSE(P::HasTable(empty));
  // A list that was already empty loses its table but keeps the hinted shift, unlike the emptied
  // list above, which goes back to 4.
  EXPECT_EQ(P::Shift(empty), 9);
}

TEST(ListRepresentation, EmptiedListWithRoomInFrontStillPrepends) {
  cow_List<int> l;
  l.Append(1);
  l.RemoveIndex(0);  // offset 1, table kept
  EXPECT_EQ(P::Offset(l), 1);
  l.Resize(0);  // the table goes, and with it the room in front
  EXPECT_EQ(P::Offset(l), 0);
  l.Prepend(2);
  ASSERT_EQ(l.Length(), 1);
  EXPECT_EQ(l.ConstGet(0), 2);
}

TEST(ListRepresentation, ShorteningACopyLeavesTheSourceWhole) {
  cow_List<cow_String> source;
  for (int k = 0; k < 300; ++k) source.Append(cow_String(k));
  cow_List<cow_String> copy(source);
  copy.Resize(20);
  EXPECT_EQ(copy.Length(), 20);
  ASSERT_EQ(source.Length(), 300);
  for (int k = 0; k < 300; ++k) ASSERT_EQ(source.ConstGet(k), cow_String(k)) << k;
  // Element 19's block is still shared (and has cells past it), so the copy
  // took its own block there: the source's strings each keep their shares.
  EXPECT_EQ(source.ConstGet(25).GetRefCount(), 1);
  // String 19 is held by both lists' blocks. The copy's block took over cells 16 to 19 only, which
  // is why string 25, from the same 16-cell block of the source, still has one holder.
  EXPECT_EQ(source.ConstGet(19).GetRefCount(), 2);
  EXPECT_NE(P::BlockOf(copy, 19), P::BlockOf(source, 19));
}

TEST(ListRepresentation, ShorteningDestroysTheElementsThatLeave) {
  cow_String a("a"), b("b"), c("c");
  cow_List<cow_String> l;
  l.Append(a).Append(b).Append(c);
  EXPECT_EQ(b.GetRefCount(), 2);
  l.Resize(1);
  EXPECT_EQ(a.GetRefCount(), 2);
  EXPECT_EQ(b.GetRefCount(), 1);
  EXPECT_EQ(c.GetRefCount(), 1);
}

TEST(ListRepresentation, WritingACopyUnsharesTheTableAndOnlyTheTouchedBlock) {
  cow_List<int> source;
  for (int k = 0; k < 40; ++k) source.Append(k);
  cow_List<int> copy(source);
  EXPECT_EQ(P::Table(copy), P::Table(source));
  copy.Get(5) = 500;
  EXPECT_NE(P::Table(copy), P::Table(source));
  EXPECT_EQ(source.ConstGet(5), 5);
  EXPECT_EQ(copy.ConstGet(5), 500);
  EXPECT_NE(P::BlockOf(copy, 5), P::BlockOf(source, 5));
  // Once the table is copied, two tables point at every block. The write then gives the copy its
  // own cells 0 to 15, so the source's first block drops back to 1, while the blocks of elements
  // 20 and 39 stay at 2.
  EXPECT_EQ(P::BlockShares(source, 5), 1);
  EXPECT_EQ(P::BlockOf(copy, 20), P::BlockOf(source, 20));
  EXPECT_EQ(P::BlockShares(source, 20), 2);
  EXPECT_EQ(P::BlockShares(source, 39), 2);
}

TEST(ListRepresentation, PrefixOfAFullTableDoublesItAndMovesTheBlocksBack) {
  cow_List<int> l;
  for (int k = 0; k < 256; ++k) l.Append(k);
  EXPECT_EQ(P::NumSlots(l), 16);
  void const* firstBlock = P::BlockOf(l, 0);
  l.Prepend(-1);
  EXPECT_EQ(P::NumSlots(l), 32);
  EXPECT_EQ(P::Offset(l), 255);  // 16 * 16, then one less for the new element
  // Table entries move by 16 slots and the cells stay put: the old first element is now cell 256
  // in slot 16, in the same block as before, and the new one is cell 255 in slot 15.
  EXPECT_EQ(P::BlockOf(l, 1), firstBlock);
  EXPECT_EQ(l.ConstGet(0), -1);
  EXPECT_EQ(l.ConstGet(256), 255);
}

TEST(ListRepresentation, PrependToADefaultListPutsTheElementBeforeAFullTable) {
  cow_List<int> l;
  l.Prepend(9);
  EXPECT_EQ(P::NumSlots(l), 16);
  EXPECT_EQ(P::Shift(l), 4);
  EXPECT_EQ(P::Offset(l), 255);
  EXPECT_EQ(l.ConstGet(0), 9);
}

TEST(ListRepresentation, AQueueKeepsItsTableAndOffsetBounded) {
  cow_List<int> queue;
  int next = 0, front = 0;
  for (int k = 0; k < 50; ++k) queue.Append(next++);
  for (int round = 0; round < 20000; ++round) {
    queue.Append(next++);
    ASSERT_EQ(queue.ConstGet(0), front);
    queue.RemoveIndex(0);
    ++front;
    ASSERT_LE(P::NumSlots(queue), 16);
    // Each removal at the front raises the offset by 1, so over 20000 rounds it would outgrow the
    // 256 cells of a 16-slot table unless the used-up front is reclaimed.
    ASSERT_LT(P::Offset(queue), 16 * 16);
  }
  ASSERT_EQ(queue.Length(), 50);
  for (int k = 0; k < 50; ++k) ASSERT_EQ(queue.ConstGet(k), front + k);
}

// Every append leaves the table as Resize sizes it for the new length (whole
// steps of 16 slots up to the last element), whether the cell lands in a
// block the list already holds, in a new block, or in a block it shares.
TEST(ListRepresentation, EachAppendSizesTheTableAsResizeDoes) {
  struct Case {
    char const* name;
    std::function<cow_List<int>()> make;
  };
  auto counting = [](int n) {
    cow_List<int> l;
    for (int k = 0; k < n; ++k) l.Append(k);
    return l;
  };
  cow_List<int> const source = counting(700);
  Case const cases[] = {
      {"default list", [] { return cow_List<int>(); }},
      {"hinted table of 26 slots", [] { return cow_List<int>(cow_ListWithHint, 300); }},
      {"slice with a hinted table", [&] { return source.Slice(0, 300); }},
      {"table sized for 1000", [&] { return counting(10).Resize(1000); }},
      {"shared copy", [&] { return source; }},
      {"room in front", [&] { return counting(20).Prepend(-1); }},
      {"front removed mid-block", [&] { return counting(40).RemoveIndex(0).RemoveIndex(0).RemoveIndex(0); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    cow_List<int> l = c.make();
    std::vector<int> expected;
    for (int k = 0; k < l.Length(); ++k) expected.push_back(l.ConstGet(k));
    for (int k = 0; k < 600; ++k) {
      l.Append(1000 + k);
      expected.push_back(1000 + k);
      int64_t const step = int64_t(16) << P::Shift(l);
      // Rounds offset plus length up to whole steps. With shift 4 a step is 256 cells, so 256
      // cells in use give 16 slots and 257 give 32.
      ASSERT_EQ(P::NumSlots(l), 16 * ((P::Offset(l) + l.Length() + step - 1) / step)) << "after append " << k;
      ASSERT_EQ(P::ShareCount(l), 1);
      ASSERT_EQ(P::BlockShares(l, l.Length() - 1), 1);
    }
    ASSERT_EQ(l.Length(), static_cast<int>(expected.size()));
    for (int k = 0; k < l.Length(); ++k) ASSERT_EQ(l.ConstGet(k), expected[k]) << k;
  }
  // The "shared copy" row appended to a list that began on this list's storage, so all 700 values
  // must still be in place.
  for (int k = 0; k < source.Length(); ++k) ASSERT_EQ(source.ConstGet(k), k);
}

// The lists make their blocks with New (cells right behind the header); the
// constructor's cells are an allocation of their own. delete frees either
// whole (the sanitizer build checks).
TEST(ListRepresentation, BlockCellsLieBehindTheHeaderOrApart) {
  using DoubleBlock = cow_ListBlock<double>;
  DoubleBlock* joined = DoubleBlock::New(16);
  double* cells = DoubleBlock::CellsOf(joined);
  EXPECT_EQ(cells, joined->Items());
  EXPECT_EQ(reinterpret_cast<uintptr_t>(cells) % alignof(double), 0u);
  // The cells may start later than the header's end, since the alignment of the cell type can call
  // for padding in between.
  EXPECT_GE(reinterpret_cast<char*>(cells), reinterpret_cast<char*>(joined + 1));
  for (int k = 0; k < 16; ++k) cells[k] = k;
  EXPECT_EQ(joined->ConstGet(15), 15.0);
  delete joined;

  DoubleBlock* apart = new DoubleBlock(16);
  for (int k = 0; k < 16; ++k) apart->Get(k) = -k;
  EXPECT_EQ(apart->ConstGet(15), -15.0);
  // CellsOf works out the place right behind the header, which is not where this block keeps its
  // cells. It fits blocks made by New, while Items serves both kinds.
  EXPECT_NE(apart->Items(), DoubleBlock::CellsOf(apart));
  delete apart;
}

}  // namespace
