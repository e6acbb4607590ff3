/*
 * Checks the allocation functions, the class-level operators and the start-up pair by calling them
 * and looking at what is left. Blocks taken directly go back through mem_Free, while Counted
 * objects go through new and delete, with s_Live showing whether constructors and destructors
 * balance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "typ/mem_AllocationOperators.h"
#include "vessik/UTI_Vessik.h"
#include "vessik/mem_Alloc.h"

TEST(MemAlloc, ReallocKeepsContentsAndZeroSizeStillAllocates) {
  char* p = static_cast<char*>(mem_Malloc(4));
  ASSERT_NE(p, nullptr);
  // Four bytes take in the NUL after "abc", so the string comparison below can read the moved
  // block.
  std::memcpy(p, "abc", 4);
  // Growing from 4 to 4096 bytes may move the block, so p is replaced by the result and the old
  // address is not used again.
  p = static_cast<char*>(mem_Realloc(p, 4096));
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "abc");
  mem_Free(p);
  void* z = mem_OperatorNewTinyThrow(0);
  EXPECT_NE(z, nullptr);
  mem_Free(z);
  mem_Free(nullptr);
}

TEST(MemAlloc, ThrowingAllocatorRaisesBadAllocWhenExhausted) {
  // Half of the size_t range is more than an allocator can supply. The three operator forms must
  // throw, while mem_Malloc reports the same failure by returning null.
  EXPECT_THROW(mem_OperatorNewThrow(static_cast<size_t>(-1) / 2), std::bad_alloc);
  EXPECT_THROW(mem_OperatorNewTinyThrow(static_cast<size_t>(-1) / 2), std::bad_alloc);
  EXPECT_THROW(mem_OperatorNewThrowBuiltin(static_cast<size_t>(-1) / 2), std::bad_alloc);
  EXPECT_EQ(mem_Malloc(static_cast<size_t>(-1) / 2), nullptr);
}

namespace {
struct Counted : mem_AllocationOperators {
  static int s_Live;
  int m_Value;
  explicit Counted(int v) : m_Value(v) { ++s_Live; }
  ~Counted() { --s_Live; }
};
int Counted::s_Live = 0;
struct Thrower {
  Thrower() { throw 42; }
};
}  // namespace

TEST(MemAlloc, ClassOperatorsAndBuiltinNewRoundTrip) {
  Counted* c = new Counted(7);
  EXPECT_EQ(c->m_Value, 7);
  delete c;
  // Under C++17 the elements are built straight from these initialisers, so no uncounted copy is
  // made: s_Live rises to 3 and delete[] brings it back to 0.
  Counted* arr = new Counted[3]{Counted(1), Counted(2), Counted(3)};
  EXPECT_EQ(arr[2].m_Value, 3);
  delete[] arr;
  EXPECT_EQ(Counted::s_Live, 0);

  int* i = new (mem_BuiltIn) int(5);
  EXPECT_EQ(*i, 5);
  // An int has no destructor to run, so giving back the raw block is enough.
  mem_Free(i);
  // A throwing constructor releases the block through the matching delete.
  EXPECT_THROW((void)new (mem_BuiltIn) Thrower, int);
}

// The counter is not a plain total of calls: two initialize calls leave it at 1, the first
// finalize keeps it at 1, and the second returns it to 0.
TEST(VessikStartUp, PairCountsUses) {
  int counter = 0;
  UTI_Vessik_initialize(counter);
  UTI_Vessik_initialize(counter);
  EXPECT_EQ(counter, 1);
  UTI_Vessik_finalize(counter);
  EXPECT_EQ(counter, 1);
  UTI_Vessik_finalize(counter);
  EXPECT_EQ(counter, 0);
}
