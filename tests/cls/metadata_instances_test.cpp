// The container instances over class metadata: the registrar's version
// tree, the metadata table and the list of holders.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cls/cls_ClassMetadataTable.h"
#include "cls/cls_ClassRegistrar.h"
#include "cls_registrar_support.h"

namespace {

// Order is by class id, read as unsigned, from high to low, then by signed version from high to
// low. Read as signed, 0xffffffff and 0x80000000 would come after class 1; version -3 rightly
// follows 800.
TEST(VersionIndex, WalksHighestClassThenHighestVersionFirst) {
  cls_VersionIndex tree;
  cls_CIDVersion const keys[] = {{5, 800}, {0xffffffffu, -1}, {5, -3}, {1, 2}, {5, 871}, {0x80000000u, 0}};
  for (cls_CIDVersion const& k : keys) EXPECT_TRUE(tree.Insert(k, cls_ClassMetadataHld()));
  // A key already present is refused, and the walk below shows it just once.
  EXPECT_FALSE(tree.Insert({5, 800}, cls_ClassMetadataHld()));
  std::vector<std::pair<uint32_t, int32_t>> walked;
  cls_VersionIndexIterator it(tree);
  for (it.First(); !it.IsDone(); it.Next()) walked.emplace_back(it.CurrentKey().m_ClassId, it.CurrentKey().m_Version);
  std::vector<std::pair<uint32_t, int32_t>> const expected = {
      {0xffffffffu, -1}, {0x80000000u, 0}, {5, 871}, {5, 800}, {5, -3}, {1, 2}};
  EXPECT_EQ(walked, expected);
  // An absent key yields the null value: a holder of no metadata.
  EXPECT_EQ(tree.ConstGet({5, 801}).GetPtr(), nullptr);
  EXPECT_EQ(cls_VersionIndex::GetNullValue().GetPtr(), nullptr);
}

TEST(LatestIndex, WalksAscendingOverTheFullUnsignedRange) {
  cls_LatestIndex tree;
  // The values on both sides of the sign bit catch a signed comparison, which would put 0x80000000
  // first.
  for (uint32_t k : {0x80000000u, 3u, 0xffffffffu, 0u}) tree.Insert(k, cls_ClassMetadataHld());
  std::vector<uint32_t> walked;
  cls_LatestIndexIterator it(tree);
  for (it.First(); !it.IsDone(); it.Next()) walked.push_back(it.CurrentKey());
  EXPECT_EQ(walked, (std::vector<uint32_t>{0u, 3u, 0x80000000u, 0xffffffffu}));
}

// An ordered map serves as the model, so the expected walk comes from its own key order. The keys
// are spread from 5 to 0xfffffff0 to cover distant parts of the table.
TEST(ClassMetadataTable, IteratesItsPointersInKeyOrder) {
  std::vector<CountedMetadata*> owned;
  std::map<unsigned, cls_ClassMetadata*> model;
  cls_ClassMetadataTable table;
  for (unsigned key : {70000u, 5u, 0xfffffff0u, 1u << 20, 6u}) {
    owned.push_back(new CountedMetadata("t", key + 1, 1));
    model[key] = owned.back();
    EXPECT_TRUE(table.Insert(key, owned.back()));
  }
  EXPECT_TRUE(table.Remove(6));
  model.erase(6);
  // A fresh cell next to an entry reads null.
  EXPECT_EQ(table.Find(7), nullptr);
  std::vector<std::pair<unsigned, cls_ClassMetadata*>> walked;
  cls_ClassMetadataTableIterator it(table);
  for (it.First(); !it.IsDone(); it.Next()) walked.emplace_back(it.CurrentKey(), it.CurrentValue());
  EXPECT_EQ(walked, (std::vector<std::pair<unsigned, cls_ClassMetadata*>>(model.begin(), model.end())));
  // The table was given plain pointers, so the test deletes the objects itself, including the one
  // whose entry was removed.
  for (CountedMetadata* md : owned) delete md;
}

TEST(ClassMetadataList, TheLastShareDeletesTheMetadata) {
  // The counter is static and shared by all tests, so only the difference from this starting point
  // means anything.
  int const deletedBefore = CountedMetadata::s_Deleted;
  cls_ClassMetadataHld shared(new CountedMetadata("shared", 2, 1));
  cls_ClassMetadataList list;
  list.Append(shared);
  list.Append(cls_ClassMetadataHld(new CountedMetadata("alone", 3, 1)));
  // The copy takes shares of its own: removing an entry from one list leaves the other list's
  // entry alive.
  cls_ClassMetadataList copy(list);
  list.RemoveIndex(1);
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore) << "the copy still holds it";
  copy.RemoveIndex(1);
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore + 1);
  // Two shares of this object remain after this, in the copy and in the local holder.
  list.RemoveIndex(0);
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore + 1);
  EXPECT_EQ(shared.GetRef().GetClassName(), cow_String("shared"));
  copy.RemoveIndex(0);
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore + 1);
  // Assigning an empty holder gives up the last share, and only now does the second deletion
  // happen.
  shared = cls_ClassMetadataHld();
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore + 2);
}

}  // namespace
