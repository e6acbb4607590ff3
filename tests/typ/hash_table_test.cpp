/*
 * Checks a chained hash table whose callers may pass their own hash and equality with each call.
 * Positions from First and Next carry a bucket and a place in its chain, counted from 1; place 0
 * marks the end, which is what the walks test for.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "typ/HashTable.h"

namespace {

int Modulo(unsigned const& key, unsigned buckets) { return int(key % buckets); }
// One past the last valid bucket index, the smallest result that has to be refused.
int Outside(unsigned const&, unsigned buckets) { return int(buckets); }
int LowByte(unsigned const& key, unsigned buckets) { return int((key & 0xff) % buckets); }
bool SameLowByte(unsigned const& a, unsigned const& b) { return (a & 0xff) == (b & 0xff); }

// Makes distinguishable pointers that are only compared, never dereferenced.
void* P(uintptr_t v) { return reinterpret_cast<void*>(v); }

// Both keys fall into bucket 5, since 2052 % 2047 is 5, and the later one is placed at the head.
TEST(HashTable, CollidingKeysChainNewestFirstAndTheWalkFollowsTheChain) {
  HashTable<unsigned, void*> t(2047);
  t.Insert(5, P(1), Modulo);
  t.Insert(5 + 2047, P(2), Modulo);
  auto pos = t.First();
  EXPECT_EQ(pos.m_Bucket, 5u);
  EXPECT_EQ(pos.m_Place, 1u);
  EXPECT_EQ(t.GetKey(pos), 2052u);
  EXPECT_EQ(t.GetValue(pos), P(2));
  pos = t.Next(pos);
  EXPECT_EQ(pos.m_Bucket, 5u);
  EXPECT_EQ(pos.m_Place, 2u);
  EXPECT_EQ(t.GetKey(pos), 5u);
  pos = t.Next(pos);
  EXPECT_EQ(pos.m_Bucket, 0u);
  EXPECT_EQ(pos.m_Place, 0u);
  EXPECT_THROW(t.GetKey(pos), std::out_of_range);

  // Removing the head leaves the next entry as the head.
  t.Remove(2052, Modulo);
  pos = t.First();
  EXPECT_EQ(t.GetKey(pos), 5u);
  EXPECT_EQ(pos.m_Place, 1u);
  void* v = nullptr;
  EXPECT_FALSE(t.LookUp(2052, v, Modulo));
  EXPECT_TRUE(t.LookUp(5, v, Modulo));
  EXPECT_EQ(v, P(1));
}

TEST(HashTable, PresentKeyKeepsOneEntryWithTheNewestValue) {
  HashTable<unsigned, void*> t(7);
  t.Insert(3, P(10), LowByte);
  t.Insert(3, P(11), LowByte);
  void* v = nullptr;
  EXPECT_TRUE(t.LookUp(3, v, LowByte));
  EXPECT_EQ(v, P(11));
  auto pos = t.First();
  // A second entry for key 3 would sit at place 2, so place 0 proves the value was replaced.
  EXPECT_EQ(t.Next(pos).m_Place, 0u);

  // The caller's equality decides what counts as the same key.
  t.Insert(0x103, P(12), LowByte, SameLowByte);
  // 0x103 has low byte 3, so it hashes to the same bucket and equals key 3. The stored key stays 3
  // and only the value changes.
  pos = t.First();
  EXPECT_EQ(t.GetKey(pos), 3u);
  EXPECT_EQ(t.GetValue(pos), P(12));
}

TEST(HashTable, AbsentKeysChangeNothing) {
  HashTable<void*, unsigned> t(31);
  unsigned v = 42;
  EXPECT_FALSE(t.LookUp(P(8), v));
  // A failed lookup leaves the caller's variable untouched.
  EXPECT_EQ(v, 42u);
  t.Remove(P(8));
  t.Clear();
  EXPECT_EQ(t.First().m_Place, 0u);
  t.Insert(P(8), 1);
  t.Insert(P(16), 2);
  t.Remove(P(24));
  t.Clear();
  EXPECT_EQ(t.First().m_Bucket, 0u);
  EXPECT_EQ(t.First().m_Place, 0u);
  EXPECT_FALSE(t.LookUp(P(8), v));
}

TEST(HashTable, BadBucketCountsAndHashesAreRefused) {
  EXPECT_THROW((HashTable<unsigned, void*>(0)), std::invalid_argument);
  HashTable<unsigned, void*> t(3);
  EXPECT_THROW(t.Insert(1, P(1), Outside), std::out_of_range);
  void* v = nullptr;
  EXPECT_THROW(t.LookUp(1, v, Outside), std::out_of_range);
  // The refused insert must not have left an entry behind.
  EXPECT_EQ(t.First().m_Place, 0u);
  // With a single bucket all ten keys share one chain, so the walk depends on the chain links
  // alone.
  HashTable<unsigned, void*> one(1);
  for (unsigned k = 0; k < 10; ++k) one.Insert(k, P(k + 1));
  unsigned seen = 0;
  for (auto pos = one.First(); pos.m_Place != 0; pos = one.Next(pos)) ++seen;
  EXPECT_EQ(seen, 10u);
}

}  // namespace
