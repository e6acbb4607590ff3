/*
 * Sends maps from text keys to float lists through a fake store and back, checking contents,
 * identities and the release of back-end objects. exchange_Write returns the map's record, whose
 * m_Objects pairs each key with an entry record, and exchange_Read rebuilds a map from the same
 * store. Two uids count as the same identity when they point at the same catalog entry. Some cases
 * change the store between the write and the read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_xoMap.h"
#include "cow/cow_ConstMapIterator.h"
#include "exchange_value_io.h"
#include "fake_backend.h"

namespace {

typedef cls_xoMap<cow_String, cls_xp1DArrayListFloat> FloatListMap;

cow_List<float> Floats(std::vector<float> const& values) {
  cow_List<float> list;
  for (float v : values) list.Append(v);
  return list;
}

TEST(ExchangeFloatListMap, EmptyMapWritesARecordWithoutEntries) {
  fake_Store store;
  FloatListMap const empty;
  fake_Record const* record = exchange_Write(store, empty);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_ClassId, 0x230002u);
  EXPECT_EQ(record->m_Uid->GetEntry(), empty.GetUid().GetEntry());
  EXPECT_TRUE(record->m_Objects.empty());
  // Code 2 is the general string-keyed code, which cls_CollectionsMatch also accepts for 4 and for
  // 90 to 96.
  EXPECT_EQ(exchange_Lines(store, "CheckCollectionType"), std::vector<std::string>{"mw1.CheckCollectionType(2, value)"});
  // The map writer is requested even when there is no entry to write.
  EXPECT_EQ(exchange_Lines(store, "MakeWriteMapString2Obj").size(), 1u);

  FloatListMap const back = exchange_Read<FloatListMap>(store);
  EXPECT_EQ(back.GetCow().Length(), 0);
  EXPECT_EQ(back.GetUid().GetEntry(), empty.GetUid().GetEntry());
  EXPECT_EQ(store.m_Live, 0);
}

TEST(ExchangeFloatListMap, EntriesKeepTheirListsAndIdentities) {
  fake_Store store;
  FloatListMap map;
  cls_xp1DArrayListFloat const a = cls_xp1DArrayListFloatFromCow(Floats({1.0f, 2.0f}));
  // An empty list still needs its own entry record, or its identity would be lost.
  cls_xp1DArrayListFloat const b = cls_xp1DArrayListFloatFromCow(Floats({}));
  map.GetCow().Insert(cow_String("a"), a);
  map.GetCow().Insert(cow_String("bee"), b);
  fake_Record const* record = exchange_Write(store, map);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->m_Objects.size(), 2u);
  for (auto const& [key, entry] : record->m_Objects) {
    // The value is looked up by key, so the test does not depend on the order in which entries
    // were written. The entry for "a" must hold 2 values and the one for "bee" 0.
    cls_xp1DArrayListFloat const& value = map.GetCow().ConstGet(cow_String(std::get<std::string>(key).c_str()));
    EXPECT_EQ(entry->m_ClassId, 0x230001u);
    EXPECT_EQ(entry->m_Uid->GetEntry(), value.GetUid().GetEntry());
    EXPECT_EQ(entry->m_List.size(), size_t(value.GetCow().Length()));
  }
  // 53 is what shape code 50 becomes for float elements. The search text stops before the field
  // name so that it matches whatever name follows.
  EXPECT_EQ(exchange_Lines(store, "CheckCollectionType(53").size(), 0u) << "entries have no field of their own";

  FloatListMap const back = exchange_Read<FloatListMap>(store);
  EXPECT_EQ(back.GetUid().GetEntry(), map.GetUid().GetEntry());
  ASSERT_EQ(back.GetCow().Length(), 2);
  cls_xp1DArrayListFloat const& readA = back.GetCow().ConstGet(cow_String("a"));
  EXPECT_EQ(readA.GetUid().GetEntry(), a.GetUid().GetEntry());
  EXPECT_TRUE(readA.GetCow().IsEqual(a.GetCow()));
  // A list read as a map entry has no outside uid, so it writes its identity nowhere when it goes.
  EXPECT_EQ(readA.GetUidOut(), nullptr);
  EXPECT_EQ(back.GetCow().ConstGet(cow_String("bee")).GetUid().GetEntry(), b.GetUid().GetEntry());
  EXPECT_EQ(store.m_Live, 0);
}

TEST(ExchangeFloatListMap, DuplicateStoredKeyKeepsTheSecondList) {
  fake_Store source;
  FloatListMap map;
  map.GetCow().Insert(cow_String("k"), cls_xp1DArrayListFloatFromCow(Floats({1.0f})));
  map.GetCow().Insert(cow_String("other"), cls_xp1DArrayListFloatFromCow(Floats({2.0f})));
  fake_Record* record = const_cast<fake_Record*>(exchange_Write(source, map));
  ASSERT_EQ(record->m_Objects.size(), 2u);
  // A map cannot hold the same key twice, so the duplicate is forged in the stored record.
  // Renaming both keys makes the result independent of which entry was written first.
  record->m_Objects[0].first = fake_Value(std::string("k"));
  record->m_Objects[1].first = fake_Value(std::string("k"));
  cls_UidCatalogEntry const* second = record->m_Objects[1].second->m_Uid->GetEntry();

  FloatListMap const back = exchange_Read<FloatListMap>(source);
  ASSERT_EQ(back.GetCow().Length(), 1);
  // The later entry replaces the earlier one together with its identity.
  EXPECT_EQ(back.GetCow().ConstGet(cow_String("k")).GetUid().GetEntry(), second);
  EXPECT_EQ(source.m_Live, 0);
}

// Mementos the back end keeps stay its own; the reader always goes.
TEST(ExchangeFloatListMap, KeptEntryMementosAreLeftToTheBackEnd) {
  fake_Store store;
  FloatListMap map;
  map.GetCow().Insert(cow_String("x"), cls_xp1DArrayListFloatFromCow(Floats({3.0f})));
  exchange_Write(store, map);
  // Set after the write, so that only the objects made by the read are kept.
  store.m_NeedsDeletion = false;
  FloatListMap const back = exchange_Read<FloatListMap>(store);
  EXPECT_EQ(back.GetCow().Length(), 1);
  EXPECT_EQ(exchange_Lines(store, "or").empty(), false);
  // The kept mementos belong to the store, and the live count reaches 0 only once it drops them.
  store.DropKept();
  EXPECT_EQ(store.m_Live, 0);
}

}  // namespace
