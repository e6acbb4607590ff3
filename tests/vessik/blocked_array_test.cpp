#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "vessik/omi_BlockedArray.h"

namespace {

using Words = omi_BlockedArray<unsigned int>;

// A cell type that is constructed and destroyed: counts live objects.
struct Tracked {
  static int s_Live;
  std::string m_Text;
  Tracked() { ++s_Live; }
  Tracked(char const* text) : m_Text(text) { ++s_Live; }
  Tracked(Tracked const& o) : m_Text(o.m_Text) { ++s_Live; }
  Tracked& operator=(Tracked const&) = default;
  ~Tracked() { --s_Live; }
};
int Tracked::s_Live = 0;

TEST(BlockedArray, ConstructionSetsTheChunkParameters) {
  Words lazy(0, 10);
  EXPECT_EQ(lazy.GetStep(), 128u);
  EXPECT_EQ(lazy.GetChunkTableSize(), 0u);
  EXPECT_EQ(lazy.GetChunkSize(), 1024u);
  EXPECT_EQ(lazy.GetCell(0), nullptr);

  Words eager(24, 3);
  EXPECT_EQ(eager.GetStep(), 24u);
  EXPECT_EQ(eager.GetChunkTableSize(), 24u);
  EXPECT_EQ(eager.GetChunkSize(), 8u);
  EXPECT_EQ(eager.GetCell(5), nullptr);

  Words widest(1, 31);
  EXPECT_EQ(widest.GetChunkSize(), 1u << 31);
  EXPECT_THROW(Words(1, 32), std::invalid_argument);
  EXPECT_THROW(Words(0, 40), std::invalid_argument);
}

TEST(BlockedArray, SetCellGrowsTheTableToTheNextStepMultiple) {
  struct {
    unsigned step, shift, index, tableSize;
  } const cases[] = {
      {0, 10, 5, 128},              // first write of a lazy array
      {24, 10, 23u << 10, 24},      // slot 23 fits the first 24
      {24, 10, 24u << 10, 48},      // slot 24 needs the next multiple
      {24, 10, 100u << 10, 120},    // (100 / 24 + 1) * 24
      {7, 0, 20, 21},               // one cell per chunk
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.index);
    Words a(c.step, c.shift);
    a.SetCell(c.index, 0xABCDu);
    EXPECT_EQ(a.GetChunkTableSize(), c.tableSize);
    ASSERT_NE(a.GetCell(c.index), nullptr);
    EXPECT_EQ(*a.GetCell(c.index), 0xABCDu);
    // The rest of the new chunk is zeroed; other chunks do not exist.
    if (a.GetChunkSize() > 1) {
      unsigned neighbour = c.index ^ 1u;
      ASSERT_NE(a.GetCell(neighbour), nullptr);
      EXPECT_EQ(*a.GetCell(neighbour), 0u);
    }
    EXPECT_EQ(a.GetCell(c.index + a.GetChunkSize()), nullptr);
    EXPECT_EQ(a.GetCell(0xFFFFFFFFu), nullptr);
  }
}

TEST(BlockedArray, ClearDestroysChunksAndKeepsTheTable) {
  Tracked::s_Live = 0;
  {
    omi_BlockedArray<Tracked> a(4, 2);  // 4 cells per chunk
    a.SetCell(1, Tracked("one"));
    EXPECT_EQ(Tracked::s_Live, 4);
    a.SetCell(9, Tracked("nine"));
    EXPECT_EQ(Tracked::s_Live, 8);
    EXPECT_EQ(a.GetCell(1)->m_Text, "one");
    EXPECT_EQ(a.GetCell(0)->m_Text, "");  // default-constructed
    a.Clear();
    EXPECT_EQ(Tracked::s_Live, 0);
    EXPECT_EQ(a.GetChunkTableSize(), 4u);
    EXPECT_EQ(a.GetCell(1), nullptr);
    a.SetCell(2, Tracked("two"));
    EXPECT_EQ(Tracked::s_Live, 4);
  }
  EXPECT_EQ(Tracked::s_Live, 0);
}

TEST(BlockedArray, CopyConstructorCopiesEveryPresentChunk) {
  omi_BlockedArray<Tracked> a(8, 2);
  a.SetCell(3, Tracked("three"));
  a.SetCell(20, Tracked("twenty"));
  omi_BlockedArray<Tracked> b(a);
  EXPECT_EQ(b.GetStep(), 8u);
  EXPECT_EQ(b.GetChunkTableSize(), 8u);
  EXPECT_EQ(b.GetChunkSize(), 4u);
  a.SetCell(3, Tracked("changed"));
  EXPECT_EQ(b.GetCell(3)->m_Text, "three");
  EXPECT_EQ(b.GetCell(20)->m_Text, "twenty");
  EXPECT_EQ(b.GetCell(8), nullptr);
}

TEST(BlockedArray, AssignmentTakesTheOthersShapeAndCells) {
  struct {
    char const* name;
    unsigned stepA, shiftA, stepB, shiftB;
  } const cases[] = {
      {"different table sizes", 4, 2, 12, 3},
      {"same table size, different chunk size", 8, 2, 8, 3},
      {"same shape", 8, 2, 8, 2},
      {"other without a table", 8, 2, 0, 2},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Tracked::s_Live = 0;
    {
      omi_BlockedArray<Tracked> a(c.stepA, c.shiftA);
      a.SetCell(0, Tracked("a0"));
      a.SetCell(13, Tracked("a13"));
      omi_BlockedArray<Tracked> b(c.stepB, c.shiftB);
      if (c.stepB) {
        b.SetCell(1, Tracked("b1"));
        b.SetCell(30, Tracked("b30"));
      }
      a = b;
      EXPECT_EQ(a.GetStep(), b.GetStep());
      EXPECT_EQ(a.GetChunkTableSize(), b.GetChunkTableSize());
      EXPECT_EQ(a.GetChunkSize(), b.GetChunkSize());
      for (unsigned i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        Tracked const* mine = a.GetCell(i);
        Tracked const* theirs = b.GetCell(i);
        ASSERT_EQ(mine == nullptr, theirs == nullptr);
        if (mine) {
          EXPECT_EQ(mine->m_Text, theirs->m_Text);
        }
      }
      // Only the chunks both arrays hold are alive.
      unsigned chunks = 0;
      for (unsigned i = 0; i < 64; i += b.GetChunkSize()) chunks += b.GetCell(i) != nullptr;
      EXPECT_EQ(Tracked::s_Live, int(2 * chunks * b.GetChunkSize()));
      if (c.stepB) {
        b.SetCell(1, Tracked("changed"));
        EXPECT_EQ(a.GetCell(1)->m_Text, "b1");
      }
      a = *&a;
      EXPECT_EQ(a.GetChunkTableSize(), b.GetChunkTableSize());
    }
    EXPECT_EQ(Tracked::s_Live, 0);
  }
}

TEST(BlockedArray, DumpPrintsEachPresentChunkByteByByte) {
  omi_BlockedArray<unsigned char> a(4, 3);  // 8 one-byte cells per chunk
  a.SetCell(9, 0x9C);
  a.SetCell(15, 0x01);
  testing::internal::CaptureStdout();
  a.Dump();
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Block indices= 8 - 15\n00|9c|00|00|00|00|00|01\n\n");

  omi_BlockedArray<unsigned short> s(2, 4);  // 16 cells, two bytes each
  s.SetCell(0, 0x1234);
  testing::internal::CaptureStdout();
  s.Dump();
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Block indices= 0 - 15\n3412|0000|0000|0000|0000|0000|0000|0000\n"
            "0000|0000|0000|0000|0000|0000|0000|0000\n\n");
}

}  // namespace
