/*
 * Drives trees, blocked tables and hash tables through random inserts, removals and lookups,
 * mirrored step by step in a standard container that serves as the model. The generators have
 * fixed seeds, so a failing sequence can be replayed. Both sides must receive the same operation
 * in the same step, and the model has to follow the container's rule for present keys: the tree
 * keeps the first value, the other tables take the newest.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "cow/cow_StringBtree.h"
#include "cow/cow_StringIntTable.h"
#include "typ/HashTable.h"
#include "typ/omi_BtreeIterator.h"
#include "typ/omi_IntTableIterator.h"
#include "typ/omi_UintTableIterator.h"

// Each test runs a few thousand random operations on a container and on a
// standard one side by side, comparing results, counts and whole walks.

namespace {

constexpr int kOperations = 4000;

// Keys cluster in a small range so that removals hit, with the extremes of
// the type now and then.
int RandomIntKey(std::mt19937& rng) {
  // One key in ten lies within 2 of INT_MIN and one in ten within 2 of INT_MAX; the rest run from
  // -300 to 300. The remainder is converted to int before 300 is subtracted, as unsigned
  // arithmetic would wrap.
  switch (rng() % 10) {
    case 0:
      return INT_MIN + int(rng() % 3);
    case 1:
      return INT_MAX - int(rng() % 3);
    default:
      return int(rng() % 601) - 300;
  }
}

// The map must iterate in the tree's ascending key order. A failed ASSERT returns from this helper
// only, so the calling test goes on. The last check catches a tree walk that runs longer than the
// map.
template <class K, class V, class Map>
void ExpectSameWalks(omi_Btree<K, V> const& t, Map const& ascending) {
  ASSERT_EQ(t.Count(), int(ascending.size()));
  omi_BtreeIterator<K, V> it(t);
  it.First();
  for (auto const& [k, v] : ascending) {
    ASSERT_FALSE(it.IsDone());
    ASSERT_EQ(it.CurrentKey(), k);
    ASSERT_EQ(it.CurrentValue(), v);
    it.Next();
  }
  EXPECT_TRUE(it.IsDone());
}

TEST(RandomOperations, BtreeMatchesStdMapBothWays) {
  std::mt19937 rng(20240517);
  omi_Btree<int, int> t;
  std::map<int, int> up;
  std::map<int, int, std::greater<int>> down;
  for (int op = 0; op < kOperations; ++op) {
    int const key = RandomIntKey(rng);
    int const value = int(rng());
    // Three of eight draws insert, two remove, and one each looks up, copies and walks, so the
    // tree tends to grow while removals still find keys.
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2: {
        // emplace leaves a present key's value alone, just as the tree's Insert does, so both
        // results and contents stay comparable.
        bool added = up.emplace(key, value).second;
        down.emplace(key, value);
        ASSERT_EQ(t.Insert(key, value), added) << key;
        break;
      }
      case 3:
      case 4: {
        bool removed = up.erase(key) != 0;
        down.erase(key);
        ASSERT_EQ(t.Remove(key), removed) << key;
        break;
      }
      case 5: {
        auto f = up.find(key);
        ASSERT_EQ(t.IsMember(key), f != up.end());
        ASSERT_EQ(t.ConstGet(key), f != up.end() ? f->second : -1);
        break;
      }
      case 6:
        // Both conditions together hold for about ten of the 4000 steps. The tree then continues
        // from the twice-copied contents, so a faulty copy also shows in later steps.
        if (op % 50 == 6) {
          omi_Btree<int, int> copy(t);
          omi_Btree<int, int> assigned;
          assigned = copy;
          t = assigned;
        }
        break;
      default:
        ExpectSameWalks(t, up);
        break;
    }
    ASSERT_EQ(t.Count(), int(up.size()));
  }
  ExpectSameWalks(t, up);
  omi_BtreeIterator<int, int> it(t);
  it.Last();
  for (auto const& [k, v] : down) {
    ASSERT_FALSE(it.IsDone());
    ASSERT_EQ(it.CurrentKey(), k);
    it.Prev();
  }
  EXPECT_TRUE(it.IsDone());
}

TEST(RandomOperations, StringKeyedBtreeMatchesStdMap) {
  std::mt19937 rng(7);
  omi_Btree<cow_String, float> t;
  std::map<std::string, float> m;
  for (int op = 0; op < kOperations; ++op) {
    // One to three letters from a to e give only 155 different keys, so duplicates and successful
    // removals are frequent.
    std::string key(1 + rng() % 3, 'a');
    for (char& c : key) c = char('a' + rng() % 5);
    float const value = float(rng() % 1000);
    if (rng() % 3 == 0) {
      ASSERT_EQ(t.Remove(key.c_str()), m.erase(key) != 0);
    } else {
      ASSERT_EQ(t.Insert(key.c_str(), value), m.emplace(key, value).second);
    }
    auto f = m.find(key);
    // Stored values stay below 1000, so FLT_MAX can only mean that the key is absent.
    ASSERT_EQ(t.Get(key.c_str()), f != m.end() ? f->second : FLT_MAX);
  }
  // Rekeying by cow_String lets the walk compare keys of one type, in the order that type's own
  // comparison gives.
  std::map<cow_String, float> keyed;
  for (auto const& [k, v] : m) keyed.emplace(k.c_str(), v);
  ExpectSameWalks(t, keyed);
}

// Has the form of a qsort callback: each argument points to an entry pointer. The keys are
// compared and not subtracted, because an unsigned difference wraps and would give the wrong sign.
int DescendingKeys(void const* a, void const* b) {
  auto const* x = *static_cast<omi_UintTableEntry<cow_String> const* const*>(a);
  auto const* y = *static_cast<omi_UintTableEntry<cow_String> const* const*>(b);
  return x->m_Key < y->m_Key ? 1 : x->m_Key > y->m_Key ? -1 : 0;
}

TEST(RandomOperations, BlockedTablesMatchStdMap) {
  std::mt19937 rng(99);
  // Small blocks and chunks so that blocks come and go.
  omi_UintTable<cow_String> u(8, 16, 2);
  omi_IntTable<cow_String> s(8, 16, 2);
  std::map<unsigned, std::string> um;
  std::map<int, std::string> sm;
  for (int op = 0; op < kOperations; ++op) {
    // Keys in a few clusters spread over the whole unsigned range.
    unsigned const key = (rng() % 6) * 0x2aaaaaabu + rng() % 400;
    int const skey = RandomIntKey(rng);
    std::string const value = std::to_string(rng() % 100000);
    if (rng() % 3 == 0) {
      ASSERT_EQ(u.Remove(key), um.erase(key) != 0);
      ASSERT_EQ(s.Remove(skey), sm.erase(skey) != 0);
    } else {
      // Presence has to be read before um[key] creates the entry. Insert overwrites a present
      // value and returns true only for a new key.
      bool added = um.find(key) == um.end();
      um[key] = value;
      ASSERT_EQ(u.Insert(key, value.c_str()), added);
      added = sm.find(skey) == sm.end();
      sm[skey] = value;
      ASSERT_EQ(s.Insert(skey, value.c_str()), added);
    }
    auto f = um.find(key);
    ASSERT_EQ(u.Find(key) != nullptr, f != um.end());
    if (f != um.end()) {
      ASSERT_EQ(u.Find(key)->c_str(), f->second);
    }
    ASSERT_EQ(u.Count(), int(um.size()));
    ASSERT_EQ(s.Count(), int(sm.size()));
  }

  omi_UintTableIterator<cow_String> it(u);
  it.First();
  for (auto const& [k, v] : um) {
    ASSERT_FALSE(it.IsDone());
    ASSERT_EQ(it.CurrentKey(), k);
    ASSERT_EQ(it.CurrentValue().c_str(), v);
    it.Next();
  }
  EXPECT_TRUE(it.IsDone());

  std::map<unsigned, std::string, std::greater<unsigned>> down(um.begin(), um.end());
  // Walking forwards under the descending comparison must visit the same entries as walking the
  // plain iterator backwards, so one model checks both.
  omi_UintTableIterator<cow_String> sorted(u, DescendingKeys);
  // The iterator ran off the end in the walk above; Last positions it again.
  it.Last();
  sorted.First();
  for (auto const& [k, v] : down) {
    ASSERT_FALSE(it.IsDone());
    ASSERT_FALSE(sorted.IsDone());
    ASSERT_EQ(it.CurrentKey(), k);
    ASSERT_EQ(sorted.CurrentKey(), k);
    ASSERT_EQ(sorted.CurrentValue().c_str(), v);
    it.Prev();
    sorted.Next();
  }
  EXPECT_TRUE(it.IsDone());
  EXPECT_TRUE(sorted.IsDone());

  omi_IntTableIterator<cow_String> sit(s);
  sit.First();
  for (auto const& [k, v] : sm) {
    ASSERT_FALSE(sit.IsDone());
    ASSERT_EQ(sit.CurrentKey(), k);
    ASSERT_EQ(sit.CurrentValue().c_str(), v);
    sit.Next();
  }
  EXPECT_TRUE(sit.IsDone());
}

int Modulo(unsigned const& key, unsigned buckets) { return int(key % buckets); }

TEST(RandomOperations, HashTableMatchesStdUnorderedMap) {
  std::mt19937 rng(5);
  HashTable<unsigned, void*> byHash(61);
  HashTable<void*, unsigned> byValue(2047);
  std::unordered_map<unsigned, void*> m;
  std::unordered_map<void*, unsigned> r;
  for (int op = 0; op < kOperations; ++op) {
    // A quarter of the keys move up to 0xfffff000 and beyond, at most 0xfffff1f3, so the sum does
    // not wrap. Up to 1000 different keys over 61 buckets make long chains.
    unsigned const key = rng() % 500 + (rng() % 4 == 0 ? 0xfffff000u : 0u);
    // The factor can be 0, so a null pointer occurs both as a stored value and as a key. Presence
    // must therefore be judged by what LookUp returns, not by the pointer it delivers.
    void* const p = reinterpret_cast<void*>(uintptr_t(rng() % 700) * 16);
    switch (rng() % 3) {
      case 0:
        byHash.Remove(key, Modulo);
        m.erase(key);
        byValue.Remove(p);
        r.erase(p);
        break;
      default:
        byHash.Insert(key, p, Modulo);
        m[key] = p;
        byValue.Insert(p, key);
        r[p] = key;
        break;
    }
    void* got = nullptr;
    auto f = m.find(key);
    ASSERT_EQ(byHash.LookUp(key, got, Modulo), f != m.end());
    if (f != m.end()) {
      ASSERT_EQ(got, f->second);
    }
    unsigned id = 0;
    auto g = r.find(p);
    ASSERT_EQ(byValue.LookUp(p, id), g != r.end());
    if (g != r.end()) {
      ASSERT_EQ(id, g->second);
    }
  }
  std::unordered_map<unsigned, void*> walked;
  for (auto pos = byHash.First(); pos.m_Place != 0; pos = byHash.Next(pos)) {
    // Recomputing the bucket shows that each entry sits where its hash puts it.
    ASSERT_EQ(unsigned(Modulo(byHash.GetKey(pos), 61)), pos.m_Bucket);
    // emplace reports false for a key met twice, so a walk that repeats an entry fails here; the
    // comparison afterwards catches missing ones.
    ASSERT_TRUE(walked.emplace(byHash.GetKey(pos), byHash.GetValue(pos)).second);
  }
  EXPECT_EQ(walked, m);
  std::unordered_map<void*, unsigned> walkedBack;
  for (auto pos = byValue.First(); pos.m_Place != 0; pos = byValue.Next(pos))
    ASSERT_TRUE(walkedBack.emplace(byValue.GetKey(pos), byValue.GetValue(pos)).second);
  EXPECT_EQ(walkedBack, r);
}

}  // namespace
