/*
 * Checks a block allocator that cuts small requests from the end of larger arenas and passes big
 * ones through to the heap or a pool. The first tests read the header in front of each block and
 * compare addresses to pin down unit counts, the size limit, arena use and merging. The last one
 * drives the allocator and a model of its free list with the same random requests. The model must
 * be told of each small allocation and release in the same order, because its search position
 * depends on the whole history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "cam/cam_Pool.h"
#include "cam/cam_SimpleTBAllocator.h"
#include "cam_test_support.h"

namespace {

// The header is the unit directly in front of the pointer handed out. The pointer must come from
// the allocator, as other memory has no header there.
cam_TBHeader const* HeaderOf(void* p) { return static_cast<cam_TBHeader const*>(p) - 1; }

// Adds one unit for the header and rounds up. With units of 16 bytes, 1 byte gives (1 + 31) / 16 =
// 2 and 17 bytes give 48 / 16 = 3.
uint32_t UnitsFor(uint32_t n) { return (n + kTBUnit + kTBUnit - 1) / kTBUnit; }

TEST(BlockAllocatorTest, UnitsCountTheHeader) {
  EXPECT_EQ(UnitsFor(1), 2u);
  EXPECT_EQ(UnitsFor(17), 3u);
  cam_SimpleTBAllocator allocator(false, 0, 64, nullptr);
  for (uint32_t const n : {1u, 16u, 17u, 4079u - kTBUnit, 4095u - kTBUnit}) {
    SCOPED_TRACE(n);
    void* p = allocator.Alloc(n);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(HeaderOf(p)->m_Size, UnitsFor(n));
    // A small block in use points to itself; a large one has null here, as the next test shows.
    EXPECT_EQ(HeaderOf(p)->m_Next, HeaderOf(p));
  }
  EXPECT_EQ(HeaderOf(allocator.Alloc(1))->m_Size, 2u);
  EXPECT_EQ(HeaderOf(allocator.Alloc(16))->m_Size, 2u);
  EXPECT_EQ(HeaderOf(allocator.Alloc(17))->m_Size, 3u);
}

TEST(BlockAllocatorTest, LargeRequestsPassStraightThrough) {
  cam_SimpleTBAllocator allocator(false, 0, 64, nullptr);
  // The limit applies to the size with its header: 4079 + 16 = 4095 is still small, while 4080 +
  // 16 = 4096 passes through.
  void* small = allocator.Alloc(4079);
  void* large = allocator.Alloc(4080);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(HeaderOf(small)->m_Next, HeaderOf(small));
  EXPECT_EQ(HeaderOf(large)->m_Next, nullptr);
  EXPECT_EQ(HeaderOf(large)->m_Size, 0u);
  std::memset(large, 0xAB, 4080);
  allocator.Free(large);
  allocator.Free(small);
}

TEST(BlockAllocatorTest, LargeRequestsComeFromThePool) {
  char const* name = "blocks";
  cam_Pool* pool = Manager().GetPool(Manager().AddPools(1, &name));
  cam_SimpleTBAllocator allocator(false, 0, 64, pool);
  void* large = allocator.Alloc(10000);
  ASSERT_NE(large, nullptr);
  // The pool is asked about the header's address, since that is where its own block begins; the
  // pointer given to the caller lies one unit further on.
  EXPECT_EQ(pool->AllocSize(static_cast<cam_TBHeader*>(large) - 1), 12336u);
  void* small = allocator.Alloc(100);
  // The arena: 64 units and one more for the arena link.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(small) % 16, 0u);
  allocator.Free(large);
  allocator.Free(small);
}

TEST(BlockAllocatorTest, FirstArenaHasTheMinimumUnitsAndBlocksComeFromItsEnd) {
  cam_SimpleTBAllocator allocator(false, 0, 100, nullptr);
  auto* a = static_cast<unsigned char*>(allocator.Alloc(1));
  auto* b = static_cast<unsigned char*>(allocator.Alloc(1));
  // 98 units stay in front of a: 49 more two-unit blocks, then a new arena.
  EXPECT_EQ(a - b, 32);
  unsigned char* last = b;
  for (int i = 0; i < 48; ++i) last = static_cast<unsigned char*>(allocator.Alloc(1));
  EXPECT_EQ(a - last, 49 * 32);
  void* next = allocator.Alloc(1);
  // The 50 blocks used up the 100 units, so the next one has to lie outside the first arena, on
  // whichever side the new arena landed.
  EXPECT_TRUE(static_cast<unsigned char*>(next) < a - 100 * 16 || static_cast<unsigned char*>(next) > a);
}

TEST(BlockAllocatorTest, NeighboursMergeExceptInFixedMode) {
  for (bool const fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    cam_SimpleTBAllocator allocator(fixed, 2, 6, nullptr);
    // The arena of 6 units holds three blocks of 2.
    void* high = allocator.Alloc(1);
    void* middle = allocator.Alloc(1);
    void* low = allocator.Alloc(1);
    allocator.Free(low);
    allocator.Free(middle);
    // Merged, the two give four units at low's place.
    void* joined = allocator.Alloc(40);
    // Forty bytes need (40 + 31) / 16 = 4 units. In fixed mode the two freed blocks stay separate
    // with two units each, so neither fits and the block comes from another arena.
    EXPECT_EQ(joined == low, !fixed);
    allocator.Free(joined);
    allocator.Free(high);
  }
}

// The fixed unit count is a lower bound and not a limit: 100 bytes get 131 / 16 = 8 units, while 1
// byte gets the fixed 2.
TEST(BlockAllocatorTest, FixedModeGivesLargeRequestsTheUnitsTheyNeed) {
  cam_SimpleTBAllocator allocator(true, 2, 64, nullptr);
  void* p = allocator.Alloc(100);
  EXPECT_EQ(HeaderOf(p)->m_Size, UnitsFor(100));
  EXPECT_EQ(HeaderOf(allocator.Alloc(1))->m_Size, 2u);
  std::memset(p, 0x5A, 100);
  allocator.Free(p);
}

// The first-fit list kept in the test: blocks by address, the allocator's
// own anchor at the allocator's address with no units, and the block after
// which the next search starts.
class FirstFitModel {
 public:
  // The anchor has no units, so it satisfies no request and is never removed. It keeps the
  // circular list from becoming empty, and the search always has a place to start.
  FirstFitModel(uintptr_t anchor, bool fixed, uint32_t fixedUnits, uint32_t minimumUnits)
      : m_Anchor(anchor), m_Fixed(fixed), m_FixedUnits(fixedUnits), m_MinimumUnits(minimumUnits),
        m_Rover(anchor) {
    m_Free[anchor] = 0;
  }

  uint32_t Units(uint32_t n) const { return m_Fixed ? std::max(UnitsFor(n), m_FixedUnits) : UnitsFor(n); }

  // The address the allocator hands out, given what it really returned
  // (which tells where a new arena landed).
  uintptr_t Alloc(uint32_t units, uintptr_t actual) {
    uintptr_t previous = m_Rover;
    for (uintptr_t block = Next(previous);; previous = block, block = Next(block)) {
      uint32_t& size = m_Free[block];
      if (size >= units) {
        uintptr_t out = block;
        if (size == units) {
          m_Free.erase(block);
        } else {
          size -= units;
          out = block + uint64_t{size} * kTBUnit;
        }
        // The rover stays in front of the block just used, so the next search tries what is left
        // of that block first.
        m_Rover = previous;
        return out + kTBUnit;
      }
      // Being back at the rover, which was itself tested above, means that no block fits. The
      // request will be cut from the arena's end, so its start follows from the real address: for
      // 4 of 128 units it is 16 + 124 * 16 = 2000 bytes below. Once the arena is freed into the
      // list, the walk continues from the rover.
      if (block == m_Rover) {
        uint32_t const arena = std::max(units, m_MinimumUnits);
        uintptr_t const header = actual - kTBUnit - uint64_t{arena - units} * kTBUnit;
        m_ArenaUnits += arena;
        Free(header, arena);
        block = m_Rover;
      }
    }
  }

  // Finds the free neighbours by address, wrapping at both ends. It merges with the following
  // block first, so that a block closing a gap joins both sides into one. The anchor is excluded
  // because it belongs to no arena, even if its address happens to touch one.
  void Free(uintptr_t header, uint32_t units) {
    auto after = m_Free.upper_bound(header);
    auto before = after == m_Free.begin() ? std::prev(m_Free.end()) : std::prev(after);
    if (after == m_Free.end()) after = m_Free.begin();
    uintptr_t const p = before->first;
    if (!m_Fixed && after->first != m_Anchor && header + uint64_t{units} * kTBUnit == after->first) {
      units += after->second;
      m_Free.erase(after);
    }
    if (!m_Fixed && p != m_Anchor && p + uint64_t{m_Free[p]} * kTBUnit == header) {
      m_Free[p] += units;
    } else {
      m_Free[header] = units;
    }
    // The rover moves to the preceding block, whether or not that one absorbed the freed units.
    m_Rover = p;
  }

  // Address order holds by the map; checks no overlap, merged neighbours
  // and that every unit of every arena is free or handed out.
  void Check(std::map<uintptr_t, uint32_t> const& live) const {
    uint64_t units = 0;
    uintptr_t end = 0;
    for (auto const& [at, size] : m_Free) {
      if (at == m_Anchor) continue;
      EXPECT_GE(at, end) << "free blocks overlap";
      if (!m_Fixed) {
        EXPECT_NE(at, end) << "neighbours left unmerged";
      }
      end = at + uint64_t{size} * kTBUnit;
      units += size;
      // Live blocks are keyed by the address handed out, free ones by their header. The next live
      // block therefore begins one unit before its key.
      auto const next = live.lower_bound(at);
      if (next != live.end()) {
        EXPECT_GE(next->first - kTBUnit, end) << "a free block covers a live one";
      }
    }
    uintptr_t liveEnd = 0;
    for (auto const& [at, size] : live) {
      EXPECT_GE(at - kTBUnit, liveEnd) << "live blocks overlap";
      liveEnd = at - kTBUnit + uint64_t{size} * kTBUnit;
      units += size;
    }
    // Live sizes include their header units, so both sums together must give the units of the
    // arenas. A lost or doubly counted block changes the total.
    EXPECT_EQ(units, m_ArenaUnits);
  }

 private:
  // Wraps from the highest address to the lowest. With the anchor alone in the map it returns the
  // anchor, which ends a search at once.
  uintptr_t Next(uintptr_t at) const {
    auto it = m_Free.upper_bound(at);
    return it == m_Free.end() ? m_Free.begin()->first : it->first;
  }

  uintptr_t m_Anchor;
  bool m_Fixed;
  uint32_t m_FixedUnits;
  uint32_t m_MinimumUnits;
  uintptr_t m_Rover;
  std::map<uintptr_t, uint32_t> m_Free;
  uint64_t m_ArenaUnits = 0;
};

TEST(BlockAllocatorTest, RandomRunFollowsTheFirstFitModel) {
  for (bool const fixed : {false, true}) {
    SCOPED_TRACE(fixed);
    std::mt19937 random(fixed ? 7 : 11);
    cam_SimpleTBAllocator allocator(fixed, 4, 128, nullptr);
    // The allocator's address serves as the anchor, so that the model's list has the same address
    // order as the real one, wherever the arenas land.
    FirstFitModel model(reinterpret_cast<uintptr_t>(&allocator), fixed, 4, 128);
    std::map<uintptr_t, uint32_t> live;
    std::vector<void*> large;
    // Stops at the first failure, since after one difference the two lists diverge and later
    // messages would say nothing new.
    for (int step = 0; step < 4000 && !::testing::Test::HasFailure(); ++step) {
      bool const allocate = live.empty() || random() % 100 < 55;
      if (allocate) {
        uint32_t const n = random() % 50 == 0 ? 4080 + random() % 3000 : 1 + random() % (random() % 4 ? 64 : 900);
        auto* p = static_cast<unsigned char*>(allocator.Alloc(n));
        ASSERT_NE(p, nullptr);
        // Large blocks never enter the free list, so the model is not told about them; they are
        // kept aside and freed at the end.
        if (n + kTBUnit > 4095) {
          large.push_back(p);
          continue;
        }
        uint32_t const units = model.Units(n);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p), model.Alloc(units, reinterpret_cast<uintptr_t>(p)));
        ASSERT_EQ(HeaderOf(p)->m_Size, units);
        // Fills the whole usable part, which is one unit less than the block. The pattern is
        // checked before the block is freed and would show a write by the allocator or by an
        // overlapping block.
        std::memset(p, static_cast<int>(units & 0xFF), (units - 1) * kTBUnit);
        live[reinterpret_cast<uintptr_t>(p)] = units;
      } else {
        auto it = live.begin();
        std::advance(it, random() % live.size());
        auto* p = reinterpret_cast<unsigned char*>(it->first);
        uint32_t const units = it->second;
        for (uint32_t i = 0; i < (units - 1) * kTBUnit; ++i) ASSERT_EQ(p[i], units & 0xFF) << "overwritten";
        allocator.Free(p);
        model.Free(it->first - kTBUnit, units);
        live.erase(it);
      }
      // The check walks the whole list, so it runs only now and then, and once more after the last
      // step.
      if (step % 97 == 0) model.Check(live);
    }
    model.Check(live);
    for (void* p : large) allocator.Free(p);
  }
}

}  // namespace
