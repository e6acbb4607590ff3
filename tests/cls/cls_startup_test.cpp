/*
 * Startup and teardown of the facility are checked through what they leave behind: rows in the
 * type table, the caller's counter, and the state of the thread and the process. Initialise and
 * finalise keep a use count, so only the outermost pair registers and releases. The other tests
 * check that the constants differ between threads and that storage type ids stay distinct under
 * concurrent calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "cls/cls_ExtQuant.h"
#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_Static.h"
#include "cls/cls_StorageTypeId.h"
#include "cls/cls_Uid.h"
#include "cls/cls_initialize.h"
#include "fresh_thread.h"
#include "typ/typ_ArchCompTable.h"
#include "typ/typ_Entry.h"
#include "typ/typ_initialize.h"

namespace {

constexpr unsigned kFacility = 35;
// Put over the real rows as a marker: while row 1 reads "dummy", the facility has not registered
// its table again.
typ_Entry const kDummyTable[] = {{0, 1, nullptr}, {7, 1, "dummy"}};

void RegisterOne(cls_ClassRegistrar& r) { r.CreateClassMD("one", 0x10, 1, nullptr, 1); }

TEST(ClsStartup, TypeTableUseCountAndTearDown) {
  int counter = 0;
  typ_initialize(counter);
  // Taken after the type facility has started, so the later checks see only what this facility
  // adds.
  int const base = counter;

  cls_initialize(counter);
  EXPECT_EQ(counter, base + 1);
  struct Row {
    unsigned row;
    char const* name;
  } const rows[] = {{1, "cls_InternalList"}, {2, "cls_InternalMap"}, {3, "cls_InternalCow"},
                    {4, "cls_InternalDblCol"}, {5, "cls_Blob"}, {6, "cls_Ado"}, {7, "cls_StdStm"}};
  for (Row const& r : rows) {
    // The facility sits above the low 16 bits: 35 << 16 | 1 is 0x230001.
    unsigned const code = kFacility << 16 | r.row;
    EXPECT_STREQ(typ_ArchCompTable::GetName(code), r.name);
    EXPECT_EQ(typ_ArchCompTable::GetKind(code), 7);
    EXPECT_EQ(typ_ArchCompTable::GetParent(code), 1u);
  }
  EXPECT_EQ(typ_ArchCompTable::GetKind(kFacility << 16), 0);
  EXPECT_EQ(typ_ArchCompTable::GetName(kFacility << 16), nullptr);
  EXPECT_STREQ(typ_ArchCompTable::GetName(kFacility << 16 | 8), "INVALID TYPE");

  // A second initialise registers nothing and leaves the caller's counter.
  typ_ArchCompTable::InsertEntry(kFacility, typ_ArchCompEntry(kDummyTable, 2));
  cls_initialize(counter);
  EXPECT_EQ(counter, base + 1);
  EXPECT_STREQ(typ_ArchCompTable::GetName(kFacility << 16 | 1), "dummy");

  cls_MetadataRegistrar::Instance().initClassMetadata(&RegisterOne, 1);
  // Use count 2 to 1: nothing is released yet, so class 0x10 is still registered.
  cls_finalize(counter);
  EXPECT_EQ(counter, base + 1);
  EXPECT_TRUE(cls_MetadataRegistrar::Instance().GetRegistrar(0).ClassIsPresent(0x10));

  // The thread's statics, uid pool and extent-quantum table go with the last
  // finalise, and so does the metadata registrar.
  EXPECT_NE(cls_Static::ConstIntCOW(), nullptr);
  { cls_Uid uid; }
  // Each of these calls brings up state on this thread, giving the last finalise something to
  // release. The Finalize calls below then return 0 because nothing is left.
  cls_ExtQuant::ExtentQuantumConstTiny();
  cls_finalize(counter);
  EXPECT_EQ(counter, base);
  EXPECT_EQ(cls_Static::Finalize(), 0);
  EXPECT_EQ(cls_Uid::FinalizeThreadPool(), 0);
  EXPECT_EQ(cls_ExtQuant::Finalize(), 0);
  EXPECT_FALSE(cls_MetadataRegistrar::Instance().GetRegistrar(0).ClassIsPresent(0x10));
  // The check above asked for the instance again after teardown, so it is dropped here.
  cls_MetadataRegistrar::Finalize();

  // As every facility pair: an unmatched finalise takes the use count below
  // zero, the next initialise only brings it back, and the one after that
  // registers again.
  cls_finalize(counter);
  EXPECT_EQ(counter, base);
  typ_ArchCompTable::InsertEntry(kFacility, typ_ArchCompEntry(kDummyTable, 2));
  // The use count goes from -1 to 0, so the marker stays. The next call takes it to 1 and restores
  // the real names.
  cls_initialize(counter);
  EXPECT_EQ(counter, base);
  EXPECT_STREQ(typ_ArchCompTable::GetName(kFacility << 16 | 1), "dummy");
  cls_initialize(counter);
  EXPECT_EQ(counter, base + 1);
  EXPECT_STREQ(typ_ArchCompTable::GetName(kFacility << 16 | 1), "cls_InternalList");
  cls_finalize(counter);
  EXPECT_EQ(counter, base);
  typ_finalize(counter);
}

TEST(ClsStatic, ConstantsArePerThreadAndStable) {
  cls_CowCarrier const* mine = cls_Static::ConstIntCOW();
  cls_UidCatalogEntry* myUid = cls_Static::ConstUid().GetEntry();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetPtr(), nullptr);
  EXPECT_EQ(cls_Static::ConstIntCOW(), mine);
  EXPECT_EQ(cls_Static::ConstUid().GetEntry(), myUid);
  cls_CowCarrier const* theirs = nullptr;
  cls_UidCatalogEntry* theirUid = nullptr;
  // The results are compared as addresses only, since the objects belong to the other thread.
  RunOnFreshThread([&] {
    theirs = cls_Static::ConstIntCOW();
    theirUid = cls_Static::ConstUid().GetEntry();
  });
  EXPECT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
  EXPECT_NE(theirUid, myUid);
  // Returns 1 because this thread had constants to release.
  EXPECT_EQ(cls_Static::Finalize(), 1);
}

class IdSource : public cls_StorageTypeId {
 public:
  static int32_t Next() { return AllocateId(); }
};

TEST(StorageTypeId, CountsUpByOneAndConcurrentCallersGetDistinctIds) {
  int32_t const first = IdSource::Next();
  EXPECT_GE(first, 1);
  EXPECT_EQ(IdSource::Next(), first + 1);
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::vector<int32_t>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&got, t] {
      // Each thread appends only to its own vector, and got is already at full size, so no lock is
      // needed.
      for (int i = 0; i < kEach; ++i) got[t].push_back(IdSource::Next());
    });
  for (auto& t : threads) t.join();
  std::set<int32_t> all;
  for (auto const& ids : got) all.insert(ids.begin(), ids.end());
  EXPECT_EQ(all.size(), size_t(kThreads * kEach));
  // The two calls above took first and first + 1, so the 8000 ids must run without a gap from
  // first + 2 to first + 8001.
  EXPECT_EQ(*all.begin(), first + 2);
  EXPECT_EQ(*all.rbegin(), first + 1 + kThreads * kEach);
}

}  // namespace
