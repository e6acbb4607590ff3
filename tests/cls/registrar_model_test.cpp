// Randomised registrations against a std::map model of the registrar.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <utility>

#include "cls/cls_ClassRegistrar.h"
#include "cls_registrar_support.h"

namespace {

typedef std::pair<uint32_t, int32_t> Key;

TEST(ClassRegistrarModel, MatchesAnOrderedMapOverRandomRegistrations) {
  // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
  std::mt19937 rng(20261219);
  // Few classes, many versions: repeats and older versions are common. The
  // extreme ids and versions check the unsigned and signed orders.
  std::uniform_int_distribution<uint32_t> pickClass(0, 63);
  std::uniform_int_distribution<int32_t> pickVersion(-40, 40);
  // Picks 0 to 61 become ids 2 to 63. The two largest ids would be negative as signed numbers and
  // sort first if compared that way.
  auto classIdOf = [](uint32_t k) { return k == 63 ? 0xffffffffu : k == 62 ? 0x80000000u : k + 2; };
  // Steps of 7 leave gaps between versions for the later queries to fall into.
  auto versionOf = [](int32_t v) { return v == 40 ? INT32_MAX : v == -40 ? INT32_MIN : v * 7; };

  cls_ClassRegistrar r;
  std::map<Key, cls_ClassMetadata const*> model;  // first registration of each pair
  std::map<uint32_t, int32_t> latest;
  for (int i = 0; i < 4000; ++i) {
    uint32_t const id = classIdOf(pickClass(rng));
    int32_t const v = versionOf(pickVersion(rng));
    cls_ClassMetadata& got = r.AddClassMD(new CountedMetadata(NameOf(id).c_str(), id, v));
    // A repeated pair is not inserted, so the iterator still points at the first metadata, and the
    // registrar must have returned that same object.
    auto [it, added] = model.emplace(Key{id, v}, &got);
    ASSERT_EQ(&got, it->second) << "first registration must win";
    auto [lit, fresh] = latest.emplace(id, v);
    if (!fresh && v > lit->second) lit->second = v;
  }

  for (auto const& [id, v] : latest) {
    EXPECT_EQ(r.GetLastClassVersionNumber(id), v);
    EXPECT_EQ(&r.ConstGet(id), model.at(Key{id, v}));
    EXPECT_EQ(r.GetClassID(NameOf(id).c_str()), id);
  }
  for (auto const& [key, md] : model) EXPECT_EQ(&r.GetClassMetadata(key.first, key.second), md);

  // Neighbour queries at, between and beyond registered versions.
  std::uniform_int_distribution<int32_t> probe(-300, 300);
  for (int i = 0; i < 3000; ++i) {
    uint32_t const id = classIdOf(pickClass(rng));
    // Of every hundred queries, one uses the lowest and one the highest possible version.
    int32_t const v = i % 50 == 0 ? (i % 100 == 0 ? INT32_MIN : INT32_MAX) : probe(rng);
    // The first key not below the pair answers the query only if it belongs to the same class.
    // With versions 7 and 14, asking for 10 gives 14 here and 7 as the previous one; asking for 7
    // gives 7 itself. The value -1 for no match cannot be mistaken for a version, as these are
    // multiples of 7 or the two extremes.
    auto lb = model.lower_bound(Key{id, v});
    int32_t const greq = lb != model.end() && lb->first.first == id ? lb->first.second : -1;
    int32_t previous = -1;
    if (lb != model.begin() && std::prev(lb)->first.first == id) previous = std::prev(lb)->first.second;
    ASSERT_EQ(r.GetFirstClassVersionNumberGREQ(id, v), greq) << id << " " << v;
    ASSERT_EQ(r.GetPreviousClassVersionNumber(id, v), previous) << id << " " << v;
  }

  cls_ClassMetadataList history = r.GetHistoryMDList();
  ASSERT_EQ(history.Length(), int(model.size()));
  int i = 0;
  // The history must run like the map, by unsigned class id and then by signed version.
  for (auto const& entry : model) EXPECT_EQ(history.ConstGet(i++).GetPtr(), entry.second);

  cls_ClassMetadataList list = r.GetMDList();
  ASSERT_EQ(list.Length(), int(latest.size()));
  i = 0;
  for (auto const& [id, v] : latest) EXPECT_EQ(list.ConstGet(i++).GetPtr(), model.at(Key{id, v}));
}

}  // namespace
