/*
 * The registrar's answers are checked through small sets of invented classes. Registered metadata
 * feeds a latest version for each class, a history of versions and a map from names to ids, and
 * the tests query all three after registering in various orders. Other tests follow the base ids,
 * both to answer inheritance questions and to find a destructor hook, including chains that loop.
 * Ownership is followed by counting deleted metadata objects. The lookup checks are installed for
 * the whole process, so the test that sets them also has to clear them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "cls/cls_ClassRegistrar.h"
#include "cls_registrar_support.h"

namespace {

constexpr uint32_t kExc = 0x1f0001;
constexpr uint32_t kMem = 0x1f0009;

// Keeps the order of the history list, so callers also check that versions come out ascending.
std::vector<int32_t> HistoryVersions(cls_ClassRegistrar const& r, uint32_t classId) {
  std::vector<int32_t> out;
  cls_ClassMetadataList list = r.GetHistoryMDList();
  for (int i = 0; i < list.Length(); ++i)
    if (list.ConstGet(i).GetRef().GetClassId() == classId) out.push_back(list.ConstGet(i).GetRef().GetVersion());
  return out;
}

TEST(ClassRegistrarVersions, NewerReplacesLatestOlderEntersHistoryOnly) {
  // Both orders of registration must end in the same state: 871 is the latest and 800 is found
  // only through the history.
  struct Case {
    int32_t first, second;
  } const cases[] = {{800, 871}, {871, 800}};
  for (Case const& c : cases) {
    cls_ClassRegistrar r;
    r.CreateClassMD("nex_OutOfMemoryException", kMem, c.first, nullptr, kExc);
    r.CreateClassMD("nex_OutOfMemoryException", kMem, c.second, nullptr, kExc);
    EXPECT_EQ(r.GetLastClassVersionNumber(kMem), 871);
    EXPECT_EQ(r.ConstGet(kMem).GetVersion(), 871);
    EXPECT_EQ(r.GetClassMetadata(kMem, 800).GetVersion(), 800);
    EXPECT_EQ(r.GetClassMetadata(kMem, 871).GetVersion(), 871);
    EXPECT_EQ(HistoryVersions(r, kMem), (std::vector<int32_t>{800, 871}));
    EXPECT_EQ(r.GetMDList().Length(), 1);
    EXPECT_EQ(r.GetClassID("nex_OutOfMemoryException"), kMem);
  }
}

TEST(ClassRegistrarVersions, NeighbourVersions) {
  cls_ClassRegistrar r;
  r.CreateClassMD("a", kMem, 800, nullptr, 1);
  r.CreateClassMD("a", kMem, 871, nullptr, 1);
  // Neighbouring classes must not leak into the answers.
  r.CreateClassMD("below", kMem - 1, 900, nullptr, 1);
  r.CreateClassMD("above", kMem + 1, 100, nullptr, 1);
  // For 850 the next version is 871 and the previous one 800; an exact match counts for the first
  // query but not for the second. For 872 nothing follows, and the 100 of the class above must not
  // be returned. Likewise nothing precedes 800, despite the 900 of the class below.
  struct Case {
    int32_t version, greq, previous;
  } const cases[] = {{850, 871, 800}, {871, 871, 800}, {800, 800, -1}, {700, 800, -1}, {872, -1, 871}};
  for (Case const& c : cases) {
    EXPECT_EQ(r.GetFirstClassVersionNumberGREQ(kMem, c.version), c.greq) << c.version;
    EXPECT_EQ(r.GetPreviousClassVersionNumber(kMem, c.version), c.previous) << c.version;
  }
  // An unregistered class gives -1 here, where the lookups of a latest version throw.
  EXPECT_EQ(r.GetFirstClassVersionNumberGREQ(0x999, 0), -1);
  EXPECT_EQ(r.GetPreviousClassVersionNumber(0x999, 1000), -1);
}

class ClassRegistrarRepeat : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter says whether the variable is set. The other branch removes it explicitly, as the
  // test process may have inherited one.
  void SetUp() override {
    if (GetParam())
      setenv("FENMAR_SITE", "site", 1);
    else
      unsetenv("FENMAR_SITE");
  }
  void TearDown() override { unsetenv("FENMAR_SITE"); }
};

TEST_P(ClassRegistrarRepeat, FirstRegistrationWinsAndWarnsOnlyWithSiteSet) {
  // The counter runs on across tests, so only the difference from this value means anything.
  int const deletedBefore = CountedMetadata::s_Deleted;
  {
    cls_ClassRegistrar r;
    auto* first = new CountedMetadata("nex_Exception", kExc, 800);
    ::testing::internal::CaptureStderr();
    cls_ClassMetadata& a = r.AddClassMD(first);
    // The registrar owns what it is given. The repeated object is deleted at once, adding 1 to the
    // counter, and the caller gets the first one back, so a pointer to the repeated object must
    // not be kept.
    cls_ClassMetadata& b = r.AddClassMD(new CountedMetadata("nex_Exception", kExc, 800));
    std::string const err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(&a, first);
    EXPECT_EQ(&b, first);
    EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore + 1);
    EXPECT_EQ(r.GetHistoryMDList().Length(), 1);
    if (GetParam())
      EXPECT_EQ(err, "WARNING: Metadata for class nex_Exception version 800 has been initialized more than once.\n");
    else
      EXPECT_EQ(err, "");
  }
  // The second deletion is the first object, going with its registrar.
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(SiteVariable, ClassRegistrarRepeat, ::testing::Bool());

TEST(ClassRegistrarLookups, AbsentClassesWithoutChecks) {
  cls_ClassRegistrar r;
  r.CreateClassMD("present", 7, 1, nullptr, 1);
  EXPECT_THROW(r.ConstGet(8), std::out_of_range);
  EXPECT_THROW(r.GetLastClassVersionNumber(8), std::out_of_range);
  EXPECT_THROW(r.GetClassMetadata(7, 2), std::out_of_range);
  try {
    // Called again only to look at the message, which must name both the class and the version.
    r.GetClassMetadata(7, 2);
  } catch (std::out_of_range const& e) {
    EXPECT_NE(std::string(e.what()).find("class id 7 version 2"), std::string::npos) << e.what();
  }
  // An unknown name gives 0 instead of throwing.
  EXPECT_EQ(r.GetClassID("absent"), 0u);
  EXPECT_FALSE(r.ClassIsPresent(8));
  EXPECT_FALSE(r.ClassVersionIsPresent(7, 2));
  EXPECT_FALSE(r.ClassNameIsPresent("absent"));
  EXPECT_TRUE(r.ClassIsPresent(7));
  EXPECT_TRUE(r.ClassVersionIsPresent(7, 1));
  EXPECT_TRUE(r.ClassNameIsPresent("present"));
}

// Thrown by the installed checks to tell them apart: 1 for the class, 2 for the version, 3 for the
// name.
struct CheckFailure {
  int which;
};

TEST(ClassRegistrarLookups, InstalledChecksRunBeforeLookups) {
  cls_setClassCheck([](cls_ClassRegistrar const& reg, uint32_t const& id) {
    if (!reg.ClassIsPresent(id)) throw CheckFailure{1};
  });
  cls_setClassVersionCheck([](cls_ClassRegistrar const& reg, uint32_t const& id, int32_t v) {
    if (!reg.ClassVersionIsPresent(id, v)) throw CheckFailure{2};
  });
  cls_setClassNameCheck([](cls_ClassRegistrar const& reg, cow_String const& name) {
    if (!reg.ClassNameIsPresent(name)) throw CheckFailure{3};
  });
  cls_ClassRegistrar r;
  r.CreateClassMD("present", 7, 1, nullptr, 1);
  // Gives the number of the check that threw, or 0 when the call returned. Any other exception
  // passes through and fails the test, so a 0 also proves that nothing was thrown.
  auto which = [](auto&& f) {
    try {
      f();
    } catch (CheckFailure const& e) {
      return e.which;
    }
    return 0;
  };
  EXPECT_EQ(which([&] { r.ConstGet(8); }), 1);
  EXPECT_EQ(which([&] { r.GetLastClassVersionNumber(8); }), 1);
  EXPECT_EQ(which([&] { r.GetClassMetadata(7, 2); }), 2);
  EXPECT_EQ(which([&] { r.GetClassID("absent"); }), 3);
  EXPECT_EQ(which([&] { r.ConstGet(7); }), 0);
  // The neighbour queries and DeleteCow call no check.
  EXPECT_EQ(which([&] { r.GetFirstClassVersionNumberGREQ(8, 0); }), 0);
  EXPECT_EQ(which([&] { r.GetPreviousClassVersionNumber(8, 0); }), 0);
  EXPECT_EQ(which([&] { r.DeleteCow(8, nullptr); }), 0);
  // The checks do not belong to r, so left in place they would throw CheckFailure in later tests
  // that expect std::out_of_range.
  cls_setClassCheck(nullptr);
  cls_setClassVersionCheck(nullptr);
  cls_setClassNameCheck(nullptr);
  EXPECT_THROW(r.ConstGet(8), std::out_of_range);
}

TEST(ClassRegistrarInheritance, ChainsEndsAndLoops) {
  cls_ClassRegistrar r;
  r.CreateClassMD("base", 10, 1, nullptr, 1);
  r.CreateClassMD("mid", 11, 1, nullptr, 10);
  r.CreateClassMD("leaf", 12, 1, nullptr, 11);
  r.CreateClassMD("orphan", 13, 1, nullptr, 99);
  r.CreateClassMD("loopA", 20, 1, nullptr, 21);
  r.CreateClassMD("loopB", 21, 1, nullptr, 20);
  // A class counts as its own ancestor even when unregistered, as 55 shows. From 12 the walk goes
  // 11, 10, 1, and an id named only as a base, such as 1 or 99, still matches. The loop of 20 and
  // 21 must end with false when asked for 10.
  struct Case {
    uint32_t cls, ancestor;
    bool expected;
  } const cases[] = {
      {12, 10, true}, {12, 11, true}, {11, 10, true}, {10, 12, false}, {12, 1, true},  {12, 77, false},
      {55, 55, true}, {55, 10, false}, {13, 99, true}, {13, 10, false}, {20, 21, true}, {20, 20, true},
      {20, 10, false}, {21, 10, false},
  };
  for (Case const& c : cases) EXPECT_EQ(r.InheritanceCheck(c.cls, c.ancestor), c.expected) << c.cls << "->" << c.ancestor;
}

// The hooks capture nothing, so they report the holder they received through these globals.
cls_CowCarrier* g_BaseHookSaw = nullptr;
cls_CowCarrier* g_LeafHookSaw = nullptr;

TEST(ClassRegistrarDeleteCow, NearestHookOnTheChainRuns) {
  cls_ClassRegistrar r;
  r.CreateClassMD("base", 10, 1, nullptr, 1).AddDtor([](cls_CowCarrier* h) { g_BaseHookSaw = h; });
  r.CreateClassMD("mid", 11, 1, nullptr, 10);
  r.CreateClassMD("leaf", 12, 1, nullptr, 11).AddDtor([](cls_CowCarrier* h) { g_LeafHookSaw = h; });
  r.CreateClassMD("nohook", 30, 1, nullptr, 1);
  r.CreateClassMD("loopA", 20, 1, nullptr, 21);
  r.CreateClassMD("loopB", 21, 1, nullptr, 20);
  // Made-up addresses that are compared but must never be dereferenced.
  auto* h1 = reinterpret_cast<cls_CowCarrier*>(0x1000);
  auto* h2 = reinterpret_cast<cls_CowCarrier*>(0x2000);
  // Class 11 has no hook, so the one of its base 10 runs.
  EXPECT_TRUE(r.DeleteCow(11, h1));
  EXPECT_EQ(g_BaseHookSaw, h1);
  EXPECT_EQ(g_LeafHookSaw, nullptr);
  // Class 12 has its own hook, which ends the search: the base hook still shows h1 from the call
  // before.
  EXPECT_TRUE(r.DeleteCow(12, h2));
  EXPECT_EQ(g_LeafHookSaw, h2);
  EXPECT_EQ(g_BaseHookSaw, h1);
  g_BaseHookSaw = g_LeafHookSaw = nullptr;
  // No hook is found for an unregistered id (1, 99), a chain without one (30) or a loop (20), and
  // the call returns false.
  for (uint32_t id : {1u, 30u, 99u, 20u}) EXPECT_FALSE(r.DeleteCow(id, h1)) << id;
  EXPECT_EQ(g_BaseHookSaw, nullptr);
  EXPECT_EQ(g_LeafHookSaw, nullptr);
}

TEST(ClassRegistrarNames, DeleteClassOnlyAddsNames) {
  cls_ClassRegistrar r;
  r.CreateClassMD("kept", 7, 1, nullptr, 1);
  // The name is already taken by class 7, so the new id 9 is ignored. A free name such as "alias"
  // is added, without any class 9 coming into being.
  r.DeleteClass("kept", 9);
  EXPECT_EQ(r.GetClassID("kept"), 7u);
  r.DeleteClass("alias", 9);
  EXPECT_EQ(r.GetClassID("alias"), 9u);
  EXPECT_TRUE(r.ClassIsPresent(7));
  EXPECT_FALSE(r.ClassIsPresent(9));
  // A newer version under another name leaves the first name in place.
  r.CreateClassMD("renamed", 7, 2, nullptr, 1);
  EXPECT_EQ(r.GetClassID("kept"), 7u);
  EXPECT_FALSE(r.ClassNameIsPresent("renamed"));
}

TEST(ClassRegistrarLists, ListsShareTheMetadataAndOutliveTheRegistrar) {
  int const deletedBefore = CountedMetadata::s_Deleted;
  cls_ClassMetadataList latest, history;
  {
    cls_ClassRegistrar r;
    // The ids come unsorted and version 2 comes before 1, so the ascending order checked below
    // cannot stem from the order of registration.
    for (uint32_t id : {30u, 10u, 20u}) {
      r.AddClassMD(new CountedMetadata("x", id, 2));
      r.AddClassMD(new CountedMetadata("x", id, 1));
    }
    latest = r.GetMDList();
    history = r.GetHistoryMDList();
  }
  // The registrar is gone, but the two lists still hold shares in all six objects.
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore);
  ASSERT_EQ(latest.Length(), 3);
  ASSERT_EQ(history.Length(), 6);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(latest.ConstGet(i).GetRef().GetClassId(), 10u * uint32_t(i + 1));
    EXPECT_EQ(latest.ConstGet(i).GetRef().GetVersion(), 2);
    // The history sorts by class and then version: entry 2i is version 1 and entry 2i + 1 is
    // version 2, the same object as in the latest list.
    EXPECT_EQ(history.ConstGet(2 * i).GetRef().GetClassId(), 10u * uint32_t(i + 1));
    EXPECT_EQ(history.ConstGet(2 * i).GetRef().GetVersion(), 1);
    EXPECT_EQ(history.ConstGet(2 * i + 1).GetPtr(), latest.ConstGet(i).GetPtr());
  }
  // Deletes nothing, since the history also holds those three objects.
  latest = cls_ClassMetadataList();
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore);
  history = cls_ClassMetadataList();
  EXPECT_EQ(CountedMetadata::s_Deleted, deletedBefore + 6);
}

}  // namespace
