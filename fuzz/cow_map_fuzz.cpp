// cow_Map and cow_Btree over int and cow_String keys against std::map. The
// first byte picks the container and its key and value types; the rest is
// a program over three containers that start as copies of one another (so
// nodes are shared). Each operation works on one of them (insert, write in
// place, remove, lookups, copies, walks), and afterwards all three are
// compared in full with their models: a write to one copy must never show
// in another.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_List.h"
#include "cow/cow_Map.h"
#include "cow/cow_MapUtils.h"
#include "cow/cow_String.h"
#include "fuzz/fuzz_cow_values.h"
#include "fuzz/fuzz_program.h"

namespace {

// Replays fuzz bytes as operations on cow_Map and cow_Btree and on a std::map beside each
// container, and fails a check on a difference. A first byte selects RunMap or RunTree with its
// types; that function fills one container, copies it twice and loops over steps, with Program
// holding the reader and the models. Since std::map keeps its keys sorted, ordered walks can be
// compared with it entry by entry. Container k and model k must be changed in the same step,
// before CheckMap or CheckTree looks at all three pairs.
template <class K>
using KeyModel = std::conditional_t<std::is_same_v<K, int>, int, std::string>;

// Strings are copied by length, not up to a NUL, so a key with stray bytes after its text would
// not match the model.
template <class K>
KeyModel<K> KeyOf(K const& k) {
  if constexpr (std::is_same_v<K, int>)
    return k;
  else
    return std::string(k.c_str(), size_t(k.Length()));
}

template <class K, class V>
using Model = std::map<KeyModel<K>, typename plintor_fuzz_Value<V>::Model>;

// A container program: Ops<C> supplies the container's own operations.
template <class K, class V>
struct Program {
  typedef typename plintor_fuzz_Value<V>::Model ValueModel;
  plintor_fuzz_Reader& m_In;
  // Entry k is the expected content of container k, which RunMap and RunTree hold themselves.
  Model<K, V> m_Models[3];

  explicit Program(plintor_fuzz_Reader& in) : m_In(in) {}
  int Pick() { return int(m_In.Byte() % 3); }
  // A key: half the time one the model holds.
  K Key(Model<K, V> const& m, KeyModel<K>& km) {
    // An empty model reads no flag and falls through to a new key. Such a key may still be one the
    // model holds, so callers must not take it as absent.
    if (!m.empty() && m_In.Flag()) {
      auto it = m.begin();
      // The step count is at most size - 1, so the iterator stays short of end and can be read.
      std::advance(it, long(m_In.Number(m.size() - 1)));
      km = it->first;
      // The string key is rebuilt from a C string, so it equals km as long as key models contain
      // no NUL.
      if constexpr (std::is_same_v<K, int>)
        return km;
      else
        return K(km.c_str());
    }
    return plintor_fuzz_MakeKey(m_In, km);
  }
};

// Containers larger than this take no new keys, so that a program stays
// fast.
constexpr size_t kLargest = 400;

// ---- cow_Map --------------------------------------------------------------

template <class K, class V>
void CheckMap(cow_Map<K, V> const& map, Model<K, V> const& m) {
  typedef plintor_fuzz_Value<V> Val;
  PLINTOR_FUZZ_CHECK(map.Length() == int(m.size()));
  PLINTOR_FUZZ_CHECK(map.IsEmpty() == m.empty());
  // The tree's own order: every entry once; the key and value lists follow
  // the same order.
  std::vector<std::pair<KeyModel<K>, typename Val::Model>> seen;
  {
    // Entries are gathered in the map's own order first, because the key and value lists are
    // compared with that order and not with the sorted one.
    cow_ConstMapIterator<K, V> it(map);
    for (it.First(); !it.IsDone(); it.Next()) seen.emplace_back(KeyOf(it.CurrentKey()), Val::Of(it.CurrentValue()));
  }
  cow_List<K> const keys = cow_MapUtils<K, V>::cow_Keys(map);
  cow_List<V> const values = cow_MapUtils<K, V>::cow_Values(map);
  PLINTOR_FUZZ_CHECK(keys.Length() == int(seen.size()) && values.Length() == int(seen.size()));
  for (size_t i = 0; i < seen.size(); ++i) {
    PLINTOR_FUZZ_CHECK(KeyOf(keys.ConstGet(int(i))) == seen[i].first);
    PLINTOR_FUZZ_CHECK(Val::Of(values.ConstGet(int(i))) == seen[i].second);
  }
  // After sorting, the entries must equal the model's as a whole, so a lost entry or one visited
  // twice fails here.
  std::sort(seen.begin(), seen.end());
  PLINTOR_FUZZ_CHECK(seen == (std::vector<std::pair<KeyModel<K>, typename Val::Model>>(m.begin(), m.end())));
  // Sorted by key: the model's order.
  cow_ConstMapSortedIt<K, V> sorted(map);
  auto want = m.begin();
  for (sorted.First(); !sorted.IsDone(); sorted.Next(), ++want) {
    PLINTOR_FUZZ_CHECK(want != m.end());
    PLINTOR_FUZZ_CHECK(KeyOf(sorted.CurrentKey()) == want->first);
    PLINTOR_FUZZ_CHECK(Val::Of(sorted.CurrentValue()) == want->second);
  }
  // Catches a sorted walk that ends early; one that runs too long fails inside the loop.
  PLINTOR_FUZZ_CHECK(want == m.end());
}

template <class K, class V>
void RunMap(plintor_fuzz_Reader& in) {
  typedef plintor_fuzz_Value<V> Val;
  Program<K, V> p(in);
  cow_Map<K, V> maps[3];
  for (uint64_t n = in.Number(30); n > 0; --n) {
    KeyModel<K> km;
    K const key = plintor_fuzz_MakeKey(in, km);
    typename Val::Model vm;
    maps[0].Insert(key, Val::Make(in, vm));
    // A repeated key replaces the value in both: inserting 5 with value 1 and then 5 with value 2
    // leaves 2.
    p.m_Models[0][km] = vm;
  }
  maps[1] = maps[0];
  maps[2] = maps[1];
  p.m_Models[1] = p.m_Models[2] = p.m_Models[0];
  for (int op = 0; op < 200 && !in.AtEnd(); ++op) {
    int const k = p.Pick();
    cow_Map<K, V>& map = maps[k];
    Model<K, V>& m = p.m_Models[k];
    switch (in.Byte() % 10) {
      case 0:
      case 1: {
        KeyModel<K> km;
        K const key = p.Key(m, km);
        // At the limit a key already present may still be written, since that does not add an
        // entry.
        if (m.size() < kLargest || m.count(km)) {
          typename Val::Model vm;
          // Insert is expected to return true for a replaced value as well as for a new key.
          PLINTOR_FUZZ_CHECK(map.Insert(key, Val::Make(in, vm)));
          m[km] = vm;
        }
        break;
      }
      case 2:
      case 3:
        if (!m.empty()) {
          KeyModel<K> km;
          K key = p.Key(m, km);
          // A missing key has to be skipped: m[km] would add an entry to the model that the map
          // does not have.
          if (!m.count(km)) break;
          // The self-check build writes through ConstGet and bypasses Get, so a shared value
          // changes in the other copies too and the comparison should notice.
          if (plintor_fuzz_self_check)
            Val::Change(in, const_cast<V&>(map.ConstGet(key)), m[km]);
          else
            Val::Change(in, map.Get(key), m[km]);
        }
        break;
      case 4: {
        KeyModel<K> km;
        K const key = p.Key(m, km);
        // erase returns the number of entries removed, 1 or 0, which is what Remove must report as
        // true or false.
        PLINTOR_FUZZ_CHECK(map.Remove(key) == (m.erase(km) == 1));
        PLINTOR_FUZZ_CHECK(!map.IsMember(key));
        break;
      }
      case 5: {
        KeyModel<K> km;
        K const key = p.Key(m, km);
        auto const found = m.find(km);
        PLINTOR_FUZZ_CHECK(map.IsMember(key) == (found != m.end()));
        if (found != m.end()) PLINTOR_FUZZ_CHECK(Val::Of(map.ConstGet(key)) == found->second);
        break;
      }
      case 6: {
        // May pick the same map, which makes the direct branch a self-assignment.
        int const j = p.Pick();
        if (in.Flag()) {
          maps[j] = map;
        } else {
          // The temporary copy is gone when the block ends, so the target must hold its share of
          // the nodes on its own.
          cow_Map<K, V> copy(map);
          maps[j] = copy;
        }
        p.m_Models[j] = m;
        break;
      }
      case 7: {
        // An iterator walks the map as it was when it was made, also after
        // the map lost or changed the entries it visits.
        cow_ConstMapSortedIt<K, V> it(map);
        // Taken together with the iterator and before any removal, so it records what the walk
        // must still show.
        Model<K, V> const before = m;
        // Up to three removals. A key that is not present removes nothing from either side.
        for (int n = int(in.Number(3)); n > 0 && !m.empty(); --n) {
          KeyModel<K> km;
          K const key = p.Key(m, km);
          map.Remove(key);
          m.erase(km);
        }
        auto want = before.begin();
        for (it.First(); !it.IsDone(); it.Next(), ++want) {
          PLINTOR_FUZZ_CHECK(want != before.end() && KeyOf(it.CurrentKey()) == want->first);
          PLINTOR_FUZZ_CHECK(Val::Of(it.CurrentValue()) == want->second);
        }
        PLINTOR_FUZZ_CHECK(want == before.end());
        break;
      }
      case 8:
        // Clears in about one case in four, so that programs keep enough entries for the other
        // operations to work on.
        if (in.Byte() % 4 == 0) {
          map = cow_Map<K, V>();
          m.clear();
        }
        break;
      // A remainder of 9 changes nothing; the maps are still compared below.
      default:
        break;
    }
    for (int j = 0; j < 3; ++j) CheckMap(maps[j], p.m_Models[j]);
  }
}

// ---- cow_Btree ------------------------------------------------------------

template <class K, class V>
void CheckTree(cow_Btree<K, V> const& t, Model<K, V> const& m) {
  typedef plintor_fuzz_Value<V> Val;
  cow_BtreeIterator<K, V> it(t);
  auto want = m.begin();
  for (it.First(); !it.IsDone(); it.Next(), ++want) {
    PLINTOR_FUZZ_CHECK(want != m.end());
    PLINTOR_FUZZ_CHECK(KeyOf(it.CurrentKey()) == want->first);
    PLINTOR_FUZZ_CHECK(Val::Of(it.CurrentValue()) == want->second);
  }
  PLINTOR_FUZZ_CHECK(want == m.end());
  auto back = m.rbegin();
  // Last restarts the same iterator from the other end. The backward walk compares keys alone, as
  // the values were checked on the way forward.
  for (it.Last(); !it.IsDone(); it.Previous(), ++back) {
    PLINTOR_FUZZ_CHECK(back != m.rend());
    PLINTOR_FUZZ_CHECK(KeyOf(it.CurrentKey()) == back->first);
  }
  PLINTOR_FUZZ_CHECK(back == m.rend());
}

template <class K, class V>
void RunTree(plintor_fuzz_Reader& in) {
  typedef plintor_fuzz_Value<V> Val;
  Program<K, V> p(in);
  // Held by pointer because Copy returns a new tree that the caller owns, and because a step can
  // replace a whole tree object.
  std::unique_ptr<cow_Btree<K, V>> trees[3];
  trees[0] = std::make_unique<cow_Btree<K, V>>();
  for (uint64_t n = in.Number(30); n > 0; --n) {
    KeyModel<K> km;
    K const key = plintor_fuzz_MakeKey(in, km);
    typename Val::Model vm;
    V const v = Val::Make(in, vm);
    // The first value wins here, unlike in cow_Map: inserting 5 with value 1 and then 5 with value
    // 2 leaves 1. emplace follows the same rule.
    if (trees[0]->InsertUnlessMember(key, v)) p.m_Models[0].emplace(km, vm);
  }
  trees[1] = std::make_unique<cow_Btree<K, V>>(*trees[0]);
  trees[2].reset(trees[1]->Copy());
  p.m_Models[1] = p.m_Models[2] = p.m_Models[0];
  for (int op = 0; op < 200 && !in.AtEnd(); ++op) {
    int const k = p.Pick();
    cow_Btree<K, V>& t = *trees[k];
    Model<K, V>& m = p.m_Models[k];
    switch (in.Byte() % 9) {
      case 0:
      case 1:
      case 2: {
        KeyModel<K> km;
        K const key = p.Key(m, km);
        if (m.size() < kLargest || m.count(km)) {
          typename Val::Model vm;
          V const v = Val::Make(in, vm);
          bool const added = t.InsertUnlessMember(key, v);
          // The second member is true when the model took the key, so both sides must agree on
          // whether it was new.
          PLINTOR_FUZZ_CHECK(added == m.emplace(km, vm).second);
        }
        break;
      }
      case 3: {
        KeyModel<K> km;
        K const key = p.Key(m, km);
        PLINTOR_FUZZ_CHECK(t.Remove(key) == (m.erase(km) == 1));
        break;
      }
      case 4: {
        // A value written in place: through a private copy in the self-check
        // build, else as remove and insert, the tree's only writes.
        if (m.empty()) break;
        KeyModel<K> km;
        K const key = p.Key(m, km);
        // Stops before m[km] could create an entry for an absent key.
        if (!m.count(km)) break;
        if (plintor_fuzz_self_check) {
          Val::Change(in, const_cast<V&>(t.ConstGet(key)), m[km]);
        } else {
          typename Val::Model vm = m[km];
          // A copy, not a reference: the stored value goes away with Remove below, and the changed
          // one is still needed for the insert.
          V v = t.ConstGet(key);
          Val::Change(in, v, vm);
          // Removal has to come first, since InsertUnlessMember would keep the old value and
          // return false.
          PLINTOR_FUZZ_CHECK(t.Remove(key));
          PLINTOR_FUZZ_CHECK(t.InsertUnlessMember(key, v));
          m[km] = vm;
        }
        break;
      }
      case 5: {
        KeyModel<K> km;
        K const key = p.Key(m, km);
        auto const found = m.find(km);
        PLINTOR_FUZZ_CHECK(t.IsMember(key) == (found != m.end()));
        // Null means the key is absent. The node is read at once, before another operation can
        // change the tree.
        auto const* node = t.ConstFind(key);
        PLINTOR_FUZZ_CHECK((node != nullptr) == (found != m.end()));
        if (found != m.end()) {
          PLINTOR_FUZZ_CHECK(KeyOf(node->ConstGetKey()) == km);
          PLINTOR_FUZZ_CHECK(Val::Of(node->ConstGetValue()) == found->second);
          PLINTOR_FUZZ_CHECK(Val::Of(t.ConstGet(key)) == found->second);
        } else {
          // Reading an absent key is allowed and must give a default-constructed value.
          PLINTOR_FUZZ_CHECK(Val::Of(t.ConstGet(key)) == Val::Of(V()));
        }
        break;
      }
      case 6: {
        int const j = p.Pick();
        // With j equal to k, the last two cases build the new tree before the old one is
        // destroyed, but t then refers to a destroyed object. Nothing after this switch may use t;
        // the model is reached through its index for the same reason as any other pair.
        switch (in.Byte() % 3) {
          case 0: *trees[j] = t; break;
          case 1: trees[j].reset(t.Copy()); break;
          default: trees[j] = std::make_unique<cow_Btree<K, V>>(t); break;
        }
        p.m_Models[j] = p.m_Models[k];
        break;
      }
      case 7: {
        // Forward and back from a key in the middle.
        cow_BtreeIterator<K, V> it(t);
        it.First();
        auto want = m.begin();
        // Iterator and model move in step, up to eight entries. On an empty tree both are at the
        // end from the start.
        for (uint64_t n = in.Number(8); n > 0 && !it.IsDone(); --n) {
          it.Next();
          ++want;
        }
        PLINTOR_FUZZ_CHECK(it.IsDone() == (want == m.end()));
        // Does not run if the forward walk reached the end, so the way back starts from a real
        // entry.
        for (uint64_t n = in.Number(8); n > 0 && !it.IsDone(); --n) {
          PLINTOR_FUZZ_CHECK(want != m.end() && KeyOf(it.CurrentKey()) == want->first);
          it.Previous();
          // Stepping back from the first entry must finish the iterator. The loop leaves here
          // because a std::map iterator may not be moved before begin.
          if (want == m.begin()) {
            PLINTOR_FUZZ_CHECK(it.IsDone());
            break;
          }
          --want;
        }
        break;
      }
      default:
        if (in.Byte() % 4 == 0) {
          // Assigns an empty tree to this one alone; copies that shared its nodes must keep their
          // entries.
          t = cow_Btree<K, V>();
          m.clear();
        }
        break;
    }
    for (int j = 0; j < 3; ++j) CheckTree(*trees[j], p.m_Models[j]);
  }
}

}  // namespace

int plintor_fuzz_cow_map(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  // Remainders 0 to 2 run the map and 3 to 5 the tree; a first byte of 10 gives 4, the tree from
  // strings to strings.
  switch (in.Byte() % 6) {
    case 0: RunMap<int, int>(in); break;
    case 1: RunMap<cow_String, cow_String>(in); break;
    case 2: RunMap<int, cow_List<int>>(in); break;
    case 3: RunTree<int, int>(in); break;
    case 4: RunTree<cow_String, cow_String>(in); break;
    default: RunTree<cow_String, cow_List<int>>(in); break;
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_cow_map)
