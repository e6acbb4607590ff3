// Random operations on maps checked against std::map, with copies kept
// along the way that later writes must not reach.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_Map.h"
#include "map_test_support.h"

namespace {

// Integer keys near 0 and at the ends of the range (which reach depth 31).
int IntKey(std::mt19937& rng) {
  static int const extremes[] = {INT32_MIN, INT32_MIN + 1, -1, INT32_MAX, INT32_MAX - 1, 1 << 30};
  unsigned const r = rng() % 100;
  if (r < 10) return extremes[rng() % 6];
  return static_cast<int>(rng() % 129) - 64;
}

// Key number id: a text unique up to its first NUL, so that key equality is
// byte equality; a third have a NUL and a tail after it (read by the branch
// bits from the back), a third are made of even bytes only and stack up in
// child 0 chains.
std::string StringKey(int id) {
  std::string s;
  switch (id % 3) {
    case 0:
      for (int i = id / 3;; i /= 60) {
        s += static_cast<char>(2 + 2 * (i % 60));
        if (i < 60) break;
      }
      break;
    case 1:
      s = "n" + std::to_string(id);
      s += '\0';
      s += static_cast<char>('a' + id % 7);
      s.append(static_cast<size_t>(id % 4), static_cast<char>(id * 37 % 255 + 1));
      break;
    default:
      s = std::to_string(id * 7919 % 1000) + "#" + std::to_string(id);
      break;
  }
  return s;
}

cow_String Text(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }
int Key(int k) { return k; }
cow_String Key(std::string const& s) { return Text(s); }

// The map's entries read through the plain iterator, keyed as the oracle is.
template <class K, class OK>
std::map<OK, int> Entries(cow_Map<K, int> const& m) {
  std::map<OK, int> out;
  cow_ConstMapIterator<K, int> it(m);
  for (it.First(); !it.IsDone(); it.Next()) {
    OK key;
    if constexpr (std::is_same_v<K, int>) {
      key = it.CurrentKey();
    } else {
      key = std::string(it.CurrentKey().GetText(), it.CurrentKey().GetLength());
    }
    EXPECT_TRUE(out.emplace(key, it.CurrentValue()).second) << "a key visited twice";
  }
  return out;
}

template <class K, class OK>
void ExpectSame(cow_Map<K, int> const& m, std::map<OK, int> const& oracle, char const* what) {
  ASSERT_EQ(m.Length(), static_cast<int>(oracle.size())) << what;
  ASSERT_EQ(m.IsEmpty(), oracle.empty()) << what;
  EXPECT_EQ((Entries<K, OK>(m)), oracle) << what;
  for (auto const& [k, v] : oracle) {
    ASSERT_TRUE(m.IsMember(Key(k))) << what;
    EXPECT_EQ(m.ConstGet(Key(k)), v) << what;
  }
}

template <class K, class OK, class MakeKey>
void RunDifferential(unsigned seed, int steps, MakeKey makeKey) {
  std::mt19937 rng(seed);
  cow_Map<K, int> m;
  std::map<OK, int> oracle;
  std::vector<std::pair<cow_Map<K, int>, std::map<OK, int>>> kept;
  for (int step = 0; step < steps; ++step) {
    OK const k = makeKey(rng);
    int const v = static_cast<int>(rng() % 1000);
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2:
        EXPECT_TRUE(m.Insert(Key(k), v));
        oracle[k] = v;
        break;
      case 3:
      case 4:
        EXPECT_EQ(m.Remove(Key(k)), oracle.erase(k) == 1);
        break;
      case 5:
        if (oracle.count(k)) {
          m.Get(Key(k)) = v;
          oracle[k] = v;
        }
        break;
      case 6:
        ASSERT_EQ(m.IsMember(Key(k)), oracle.count(k) == 1);
        if (oracle.count(k)) {
          EXPECT_EQ(m.ConstGet(Key(k)), oracle[k]);
        }
        break;
      default:
        if (rng() % 4 == 0) kept.emplace_back(m, oracle);
        break;
    }
    if (step % 500 == 0) ExpectSame(m, oracle, "live map");
  }
  ExpectSame(m, oracle, "live map at the end");
  for (auto const& [copy, snapshot] : kept) ExpectSame(copy, snapshot, "kept copy");
  // Emptying every kept copy leaves the live map alone.
  for (auto& [copy, snapshot] : kept)
    for (auto const& entry : snapshot) EXPECT_TRUE(copy.Remove(Key(entry.first)));
  ExpectSame(m, oracle, "live map after emptying the copies");
}

TEST(MapDifferential, IntegerKeysAgainstStdMap) {
  for (unsigned seed : {1u, 2u, 3u}) RunDifferential<int, int>(seed, 6000, IntKey);
}

TEST(MapDifferential, StringKeysWithNulsAndEvenByteChainsAgainstStdMap) {
  for (unsigned seed : {11u, 12u}) {
    RunDifferential<cow_String, std::string>(seed, 6000, [](std::mt19937& rng) { return StringKey(rng() % 240); });
  }
}

// The sorted iterator gives the C-string byte order of the keys.
TEST(MapDifferential, SortedIteratorFollowsByteOrder) {
  cow_Map<cow_String, cow_String> m;
  std::vector<std::string> keys;
  for (int id = 0; id < 240; id += 1 + id % 3) {
    keys.push_back(StringKey(id));
    m.Insert(Text(keys.back()), "v");
  }
  std::sort(keys.begin(), keys.end(),
            [](std::string const& a, std::string const& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
  cow_ConstMapSortedIt<cow_String, cow_String> it(m);
  size_t i = 0;
  for (it.First(); !it.IsDone(); it.Next(), ++i) {
    ASSERT_LT(i, keys.size());
    EXPECT_EQ(std::string(it.CurrentKey().GetText(), it.CurrentKey().GetLength()), keys[i]);
  }
  EXPECT_EQ(i, keys.size());
}

}  // namespace
