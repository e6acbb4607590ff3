// cow_Btree lookup, insertion, copy followed by one insertion, and an
// in-order walk of every entry, against std::map, whose copy is deep. Keys are int and string, inserted in a
// shuffled order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_String.h"

namespace {

// Gives the even numbers 0 to 2(n - 1) in a fixed shuffled order; n = 4 yields 0, 2, 4 and 6. The
// constant seed gives both containers the same insertion order for the same n.
std::vector<int> ShuffledNumbers(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = 2 * i;  // odd numbers stay absent
  std::shuffle(v.begin(), v.end(), std::mt19937(42));
  return v;
}

// Zero padding to eight digits makes text order agree with number order: 2 becomes name00000002
// and sorts before name00000010. The largest number used, 1999998, has seven digits, so the
// padding holds.
std::string Text(int i) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "name%08d", i);
  return buffer;
}

// The key types of both sides, made from a number.
struct IntKeys {
  using Cow = cow_Btree<int, int>;
  using Std = std::map<int, int>;
  static int CowKey(int i) { return i; }
  static int StdKey(int i) { return i; }
};

// Both sides format the number through Text, so they hold the same characters and differ only in
// the string type.
struct StringKeys {
  using Cow = cow_Btree<cow_String, int>;
  using Std = std::map<std::string, int>;
  static cow_String CowKey(int i) { return cow_String(Text(i).c_str()); }
  static std::string StdKey(int i) { return Text(i); }
};

// The element type is read off CowKey's return type without calling it. Keys keep the order of
// numbers, and callers convert them before the timed loop so that formatting and string building
// are not measured.
template <class Keys>
std::vector<decltype(Keys::CowKey(0))> CowKeys(std::vector<int> const& numbers) {
  std::vector<decltype(Keys::CowKey(0))> keys;
  keys.reserve(numbers.size());
  for (int i : numbers) keys.push_back(Keys::CowKey(i));
  return keys;
}

template <class Keys>
std::vector<decltype(Keys::StdKey(0))> StdKeys(std::vector<int> const& numbers) {
  std::vector<decltype(Keys::StdKey(0))> keys;
  keys.reserve(numbers.size());
  for (int i : numbers) keys.push_back(Keys::StdKey(i));
  return keys;
}

// Times one successful lookup per iteration, going through the keys in the order they were
// inserted and starting again at the end.
template <class Keys>
void BM_CowLookup(benchmark::State& state) {
  auto const keys = CowKeys<Keys>(ShuffledNumbers(static_cast<int>(state.range(0))));
  typename Keys::Cow tree;
  // The numbers are distinct, so each call adds an entry and the tree ends with n of them.
  for (auto const& k : keys) tree.InsertUnlessMember(k, 1);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tree.ConstGet(keys[i]));
    // Wraps by comparison, which costs less than a division in so short a loop. With 1000 keys,
    // index 999 is followed by 0.
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

template <class Keys>
void BM_StdLookup(benchmark::State& state) {
  auto const keys = StdKeys<Keys>(ShuffledNumbers(static_cast<int>(state.range(0))));
  typename Keys::Std map;
  for (auto const& k : keys) map.emplace(k, 1);
  size_t i = 0;
  for (auto _ : state) {
    // The iterator is dereferenced without a test against end(), which is valid because each key
    // looked up was inserted above.
    benchmark::DoNotOptimize(map.find(keys[i])->second);
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// Builds a whole tree of n keys per iteration.
template <class Keys>
void BM_CowInsert(benchmark::State& state) {
  auto const keys = CowKeys<Keys>(ShuffledNumbers(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // The tree lives for one iteration, so the time covers destroying it as well as building it.
    typename Keys::Cow tree;
    for (auto const& k : keys) tree.InsertUnlessMember(k, 1);
    benchmark::DoNotOptimize(tree);
  }
  // Counts n items per iteration, so the reported rate is per inserted key and can be compared
  // across sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Keys>
void BM_StdInsert(benchmark::State& state) {
  auto const keys = StdKeys<Keys>(ShuffledNumbers(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    typename Keys::Std map;
    for (auto const& k : keys) map.emplace(k, 1);
    benchmark::DoNotOptimize(map);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Copies a tree of n keys, inserts one absent key into the copy and drops it.
template <class Keys>
void BM_CowCopyInsert(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  typename Keys::Cow tree;
  for (auto const& k : CowKeys<Keys>(ShuffledNumbers(n))) tree.InsertUnlessMember(k, 1);
  // Setting the low bit gives an odd number, which the even keys can't contain. For n = 1000 it is
  // 1001, in the middle of the range 0 to 1998, so the insertion is not at an edge.
  auto const extra = Keys::CowKey(n | 1);
  for (auto _ : state) {
    // Only the copy is changed, so tree still has n entries and lacks the extra key when the next
    // iteration starts.
    typename Keys::Cow copy(tree);
    copy.InsertUnlessMember(extra, 2);
    benchmark::DoNotOptimize(copy);
  }
}

template <class Keys>
void BM_StdCopyInsert(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  typename Keys::Std map;
  for (auto const& k : StdKeys<Keys>(ShuffledNumbers(n))) map.emplace(k, 1);
  auto const extra = Keys::StdKey(n | 1);
  for (auto _ : state) {
    // Here the copy duplicates all n nodes and its destructor frees them, both inside the timed
    // loop, so the single emplace is a small share.
    typename Keys::Std copy(map);
    copy.emplace(extra, 2);
    benchmark::DoNotOptimize(copy);
  }
}

// Visits every entry of a tree of n keys in key order.
template <class Keys>
void BM_CowWalk(benchmark::State& state) {
  typename Keys::Cow tree;
  for (auto const& k : CowKeys<Keys>(ShuffledNumbers(static_cast<int>(state.range(0))))) tree.InsertUnlessMember(k, 1);
  for (auto _ : state) {
    int64_t sum = 0;
    cow_BtreeIterator<decltype(Keys::CowKey(0)), int> it(tree);
    // First() places the iterator before IsDone() is asked. Each value is 1, so the sum comes to
    // n, for example 1000 for the smaller size.
    for (it.First(); !it.IsDone(); it.Next()) sum += it.CurrentValue();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Keys>
void BM_StdWalk(benchmark::State& state) {
  typename Keys::Std map;
  for (auto const& k : StdKeys<Keys>(ShuffledNumbers(static_cast<int>(state.range(0))))) map.emplace(k, 1);
  for (auto _ : state) {
    int64_t sum = 0;
    for (auto const& e : map) sum += e.second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Registers a benchmark for both key types at both sizes. The unit argument is a bare name that is
// put after benchmark::, and the expansion ends in a semicolon, so the uses below have none.
#define BTREE_BENCH(name, unit)                                                    \
  BENCHMARK_TEMPLATE(name, IntKeys)->Arg(1000)->Arg(1000000)->Unit(benchmark::unit); \
  BENCHMARK_TEMPLATE(name, StringKeys)->Arg(1000)->Arg(1000000)->Unit(benchmark::unit);

// The units follow the work in one iteration: a single lookup in nanoseconds, a whole build in
// milliseconds, a copy or walk in microseconds.
BTREE_BENCH(BM_CowLookup, kNanosecond)
BTREE_BENCH(BM_StdLookup, kNanosecond)
BTREE_BENCH(BM_CowInsert, kMillisecond)
BTREE_BENCH(BM_StdInsert, kMillisecond)
BTREE_BENCH(BM_CowCopyInsert, kMicrosecond)
BTREE_BENCH(BM_StdCopyInsert, kMicrosecond)
BTREE_BENCH(BM_CowWalk, kMicrosecond)
BTREE_BENCH(BM_StdWalk, kMicrosecond)

BENCHMARK_MAIN();
