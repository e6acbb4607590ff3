/*
 * Covers the edge behaviour of the exchange values: storage sharing, when an identity is kept or
 * renewed, how it returns to an outside uid, and what is written or read in unusual cases. Sharing
 * is judged by comparing storage addresses, identity by comparing catalog entries. The write and
 * read tests use a fake store that logs each call and counts live objects, so they can check call
 * order and ownership as well as values. Several inner scopes exist only to make a destructor run
 * before the next check.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cls/cls_xp1DArrayListFloat.h"
#include "cls/cls_xp1DArrayListString.h"
#include "cls/cls_xp2DArrayDouble.h"
#include "cls/cls_xp2DArrayInt.h"
#include "cls/cls_xpBtreeString2Uint.h"
#include "cls/cls_xpListDouble.h"
#include "cls/cls_xpListInt.h"
#include "cls/cls_xpMapString2Float.h"
#include "cls/cls_xpMapString2String.h"
#include "cls/cls_xpString.h"
#include "cls/cls_xpTrString.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_ConstMapIterator.h"
#include "cow/list_probe.h"
#include "exchange_value_io.h"
#include "fake_backend.h"

namespace {

cow_List<int> ThreeInts() {
  cow_List<int> list;
  list.Append(4).Append(5).Append(6);
  return list;
}

TEST(ExchangeValueSharing, FromCowSharesTheSourceWithANewIdentity) {
  cow_List<int> const source = ThreeInts();
  // The table's address tells shared storage from an equal copy, which IsEqual alone could not do.
  void const* const table = cow_ListProbe::Table(source);
  std::set<cls_UidCatalogEntry const*> earlier;
  // Keeping the values alive keeps their catalog entries in use, so a new entry cannot reuse an
  // earlier address and look like a repeat.
  std::vector<cls_xpListInt> values;
  for (int k = 0; k < 3; ++k) {
    values.push_back(cls_xpListIntFromCow(source));
    EXPECT_EQ(cow_ListProbe::Table(values.back().GetCow()), table);
    // insert reports false in second if this entry was already seen.
    EXPECT_TRUE(earlier.insert(values.back().GetUid().GetEntry()).second) << "a fresh uid each time";
  }
  EXPECT_EQ(cow_ListProbe::Table(source), table);
  EXPECT_TRUE(source.IsEqual(ThreeInts()));

  cow_2DArray<double> const grid(2, 2, 1.5);
  cls_xp2DArrayDouble const array = cls_xp2DArrayDoubleFromCow(grid);
  // For an array the address of the elements serves the same purpose as the list's table.
  EXPECT_EQ(array.GetCow().GetPtr(), grid.GetPtr());
  EXPECT_EQ(array.GetUidOut(), nullptr);
}

TEST(ExchangeValueSharing, AssigningAContainerKeepsOrRenewsTheIdentity) {
  cls_xpListInt value = cls_xpListIntFromCow(ThreeInts());
  cls_UidCatalogEntry const* const entry = value.GetUid().GetEntry();
  // Assigning the value its own container back is no change, so the identity survives.
  value = value.GetCow();
  EXPECT_EQ(value.GetUid().GetEntry(), entry) << "its own list";

  cls_xpListInt const copy(value);
  EXPECT_EQ(copy.GetUid().GetEntry(), entry) << "a copy shares the identity";
  cow_List<int> const other = ThreeInts();
  // other holds the same 4, 5, 6 but in a table of its own. The identity is still renewed, so
  // equal contents are not enough to keep it. The copy made earlier holds on to the old entry.
  value = other;
  EXPECT_NE(value.GetUid().GetEntry(), entry);
  EXPECT_EQ(cow_ListProbe::Table(value.GetCow()), cow_ListProbe::Table(other));
  EXPECT_EQ(copy.GetUid().GetEntry(), entry);

  cls_xp2DArrayInt grid(1, 1);
  cls_UidCatalogEntry const* const gridEntry = grid.GetUid().GetEntry();
  grid = grid.GetCow();
  EXPECT_EQ(grid.GetUid().GetEntry(), gridEntry);
  grid = cow_2DArray<int>(3, 3);
  EXPECT_NE(grid.GetUid().GetEntry(), gridEntry);
  EXPECT_EQ(grid.GetCow().NumRows(), 3);
}

TEST(ExchangeValueSharing, CopyAssignmentIsMemberWise) {
  cls_Uid outA, outB;
  fake_Store store;
  exchange_Write(store, cls_xp1DArrayListFloatFromCow(cow_List<float>().Append(1.0f)));
  cls_xp1DArrayListFloat target = exchange_Read<cls_xp1DArrayListFloat>(store, &outA);
  cls_xp1DArrayListFloat const source(3);
  // Unlike assigning a container, this copies the source's identity as it is. It also replaces the
  // target's outside uid, &outA, with the source's null.
  target = source;
  EXPECT_EQ(target.GetUid().GetEntry(), source.GetUid().GetEntry());
  EXPECT_EQ(target.GetUidOut(), nullptr) << "the outside uid is copied too";
  EXPECT_EQ(cow_ListProbe::Table(target.GetCow()), cow_ListProbe::Table(source.GetCow()));
}

TEST(ExchangeValueWriteBack, DestroyedValueHandsItsIdentityToTheOutsideUid) {
  fake_Store store;
  exchange_Write(store, cls_xp1DArrayListFloatFromCow(cow_List<float>().Append(2.0f)));
  cls_Uid out;
  // The store's record holds this entry too, so the pointer remains usable after the values below
  // are gone.
  cls_UidCatalogEntry* stored = store.m_Root.m_Children.at("value")->m_Uid->GetEntry();
  {
    cls_xp1DArrayListFloat const value = exchange_Read<cls_xp1DArrayListFloat>(store, &out);
    EXPECT_EQ(value.GetUidOut(), &out);
    EXPECT_NE(out.GetEntry(), stored) << "nothing is written back before the value goes";
  }
  // The hand-over is done by the destructor at the end of the scope above. Code that needs the
  // stored identity in out must first let the value go.
  EXPECT_EQ(out.GetEntry(), stored);

  // With no outside uid the identity just goes.
  int32_t const count = stored->GetCount();
  {
    cls_xp1DArrayListFloat const value = exchange_Read<cls_xp1DArrayListFloat>(store, nullptr);
    // The live value holds one extra reference to the stored entry, and the count must drop back
    // once it is destroyed.
    EXPECT_EQ(stored->GetCount(), count + 1);
  }
  EXPECT_EQ(stored->GetCount(), count);
  EXPECT_EQ(out.GetEntry(), stored);

  cls_Uid grid;
  fake_Store arrays;
  exchange_Write(arrays, cls_xp2DArrayDoubleFromCow(cow_2DArray<double>(1, 2, 0.5)));
  { exchange_Read<cls_xp2DArrayDouble>(arrays, &grid); }
  // The value read was a temporary, destroyed at the end of its statement, so grid already has the
  // identity here.
  EXPECT_EQ(grid.GetEntry(), arrays.m_Root.m_Children.at("value")->m_Uid->GetEntry());
}

TEST(ExchangeValueWrite, TwoByThreeArrayGoesRowByRow) {
  cow_2DArray<int> grid(2, 3);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) grid(i, j) = 10 * i + j;
  // The elements are 0, 1, 2 and 10, 11, 12, so each logged number shows its row and column, and a
  // column-by-column write would show at once.
  fake_Store store;
  exchange_Write(store, cls_xp2DArrayIntFromCow(grid));
  // The writer is told only the row length, 3. The six values that follow imply the two rows.
  std::vector<std::string> const expected = {"lw3 = mw2.MakeWriteListPrim(i:3)", "lw3.WriteValue(i:0)",
                                             "lw3.WriteValue(i:1)", "lw3.WriteValue(i:2)",
                                             "lw3.WriteValue(i:10)", "lw3.WriteValue(i:11)",
                                             "lw3.WriteValue(i:12)", "lw3.NeedsDeletion -> 1"};
  std::vector<std::string> lines;
  for (std::string const& line : store.m_Log)
    if (line.rfind("lw3", 0) == 0 && line != "lw3.~") lines.push_back(line);
  EXPECT_EQ(lines, expected);
}

// Writers that the back end keeps are left to it.
TEST(ExchangeValueWrite, KeptWriterIsNotDeleted) {
  fake_Store store;
  // With this flag off, the back end answers that its objects need no deletion, so the value must
  // leave the writer alive. The count above 0 shows that it did, and DropKept then releases what
  // was kept.
  store.m_NeedsDeletion = false;
  exchange_Write(store, cls_xpListDoubleFromCow(cow_List<double>().Append(1.0)));
  EXPECT_GT(store.m_Live, 0);
  store.DropKept();
  EXPECT_EQ(store.m_Live, 0);
}

// A visitor whose memento cannot be started writes nothing, for every shape.
TEST(ExchangeValueWrite, NothingWithoutAMemento) {
  cls_WriteVisitor root(static_cast<cls_MementoWrite*>(nullptr));
  // A field visitor built on a parent without a memento has none either, which the last check
  // confirms.
  cls_WriteVisitor field(root, exchange_Field(), nullptr, nullptr);
  cls_xpListInt().DBWrite(field);
  cls_xp2DArrayInt(2, 2).DBWrite(field);
  cls_xpMapString2Float().DBWrite(field);
  cls_xpBtreeString2Uint().DBWrite(field);
  // Text values write straight into the visitor they are given instead of a record of their own,
  // so this one gets root.
  cls_xpString(cow_String("t")).DBWrite(root);
  EXPECT_EQ(field.GetMemento(), nullptr);
}

// Builds the record by hand instead of writing a map, because only then can a key occur twice. An
// earlier "value" record is replaced. The same store is returned so that the call can be nested in
// a read.
fake_Store& StoredMap(fake_Store& store, std::vector<std::pair<std::string, fake_Value>> const& entries) {
  auto& record = store.m_Root.m_Children["value"];
  record = std::make_unique<fake_Record>();
  for (auto const& [k, v] : entries) record->m_Map.emplace_back(fake_Value(k), v);
  return store;
}

// Copies the container into a std::map of formatted text, so that results compare equal whatever
// order the iterator visits them in.
template <class It, class C>
std::map<std::string, std::string> Contents(C const& container) {
  std::map<std::string, std::string> out;
  It it(container);
  for (it.First(); !it.IsDone(); it.Next())
    out[it.CurrentKey().c_str()] = fake_Format(fake_ToValue(it.CurrentValue()));
  return out;
}
// This overload and the next only pick the iterator that suits the container.
template <class V>
std::map<std::string, std::string> Contents(cow_Map<cow_String, V> const& map) {
  return Contents<cow_ConstMapIterator<cow_String, V>>(map);
}
std::map<std::string, std::string> Contents(cow_Btree<cow_String, unsigned int> const& tree) {
  return Contents<cow_BtreeIterator<cow_String, unsigned int>>(tree);
}

// The maps keep the last value stored for a key and the tree keeps the first. From a=1, b=2, a=3,
// c=4, b=5 the maps give a=3, b=5, c=4 and the tree gives a=1, b=2, c=4.
TEST(ExchangeValueRead, DuplicateKeysFollowTheContainersRules) {
  std::vector<std::pair<std::string, fake_Value>> const entries = {
      {"a", fake_Value(1u)}, {"b", fake_Value(2u)}, {"a", fake_Value(3u)}, {"c", fake_Value(4u)}, {"b", fake_Value(5u)}};
  std::map<std::string, std::string> lastWins, firstStays;
  for (auto const& [k, v] : entries) {
    lastWins.insert_or_assign(k, fake_Format(fake_Value(float(std::get<unsigned>(v)))));
    // emplace leaves an existing key alone, whereas insert_or_assign overwrites it, so the two
    // expected results model the two rules.
    firstStays.emplace(k, fake_Format(v));
  }
  std::vector<std::pair<std::string, fake_Value>> floats, texts;
  std::map<std::string, std::string> lastText;
  for (auto const& [k, v] : entries) {
    floats.emplace_back(k, fake_Value(float(std::get<unsigned>(v))));
    texts.emplace_back(k, fake_Value(std::to_string(std::get<unsigned>(v))));
    // The prefix is how fake_Format marks text, so 3 is expected as "s:3".
    lastText.insert_or_assign(k, "s:" + std::to_string(std::get<unsigned>(v)));
  }
  fake_Store s1, s2, s3;
  EXPECT_EQ(Contents(exchange_Read<cls_xpMapString2Float>(StoredMap(s1, floats)).GetCow()), lastWins);
  EXPECT_EQ(Contents(exchange_Read<cls_xpMapString2String>(StoredMap(s2, texts)).GetCow()), lastText);
  EXPECT_EQ(Contents(exchange_Read<cls_xpBtreeString2Uint>(StoredMap(s3, entries)).GetCow()), firstStays);
}

TEST(ExchangeTextValue, WritesOneFieldAndNoRecordOfItsOwn) {
  fake_Store store;
  {
    // The visitor takes charge of this memento: when the scope ends it asks whether deletion is
    // needed and deletes it, which gives the last two log lines.
    cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
    cls_xpString(cow_String("text")).DBWrite(root);
    cls_xpTrString(atr_String("tr")).DBWrite(root);
  }
  // Both writes go to mw1 itself; a record of their own would have shown up as a second memento.
  EXPECT_EQ(store.m_Log, (std::vector<std::string>{"mw1.Write(STRING/-1, s:text)", "mw1.Write(TRSTRING/-1, s:tr)",
                                                   "mw1.NeedsDeletion -> 1", "mw1.~"}));
  EXPECT_TRUE(store.m_Root.m_Children.empty());
  EXPECT_EQ(cls_xpString::TypeId(), 0x1a0001u);
  EXPECT_EQ(cls_xpTrString::TypeId(), 0x1a0007u);
  EXPECT_EQ(cls_xpString(cow_String()).DynTypeId(), 0x1a0001u);
  EXPECT_EQ(cls_xpTrString(atr_String()).DynTypeId(), 0x1a0007u);
}

TEST(ExchangeTextValue, ReadsTheUidThenTheFieldWithAnEmptyDefault) {
  fake_Store store;
  // Only the STRING field is stored, so the TRSTRING read below has to fall back on its empty
  // default.
  store.m_Root.m_Values["STRING"] = fake_Value(std::string("stored"));
  store.m_Root.m_Uid.emplace();
  {
    cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
    cls_xpString const value(root);
    EXPECT_STREQ(value.GetCow().c_str(), "stored");
    EXPECT_EQ(value.GetUid().GetEntry(), store.m_Root.m_Uid->GetEntry());
    cls_xpTrString const missing(root);
    EXPECT_EQ(missing.GetCow().Length(), 0);
  }
  // Each value asks for the uid before its field. Both read from the same memento, so both get the
  // identity u1.
  std::vector<std::string> const expected = {"mr1.GetUid -> u1", "mr1.Read(STRING/-1, s:) -> s:stored",
                                             "mr1.GetUid -> u1", "mr1.Read(TRSTRING/-1, s:) -> default"};
  // Only the first four lines are compared; what the memento logs when it is released is left out.
  EXPECT_EQ(std::vector<std::string>(store.m_Log.begin(), store.m_Log.begin() + 4), expected);
}

}  // namespace
