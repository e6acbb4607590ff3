// Registering class metadata enters it in three indexes. When an allocation
// of that fails, the registrar is as it was and the metadata it was given
// is deleted.
#include "allocation_failure.h"

#ifdef PLINTOR_TEST_HOOKS

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cls/cls_ClassRegistrar.h"
#include "cls_registrar_support.h"

namespace {

using Versions = std::vector<std::pair<uint32_t, int32_t>>;

// Flattens a metadata list into pairs of class id and version in list order, so that two states of
// the registrar can be compared by value.
Versions VersionsOf(cls_ClassMetadataList const& list) {
  Versions out;
  for (int i = 0; i < list.Length(); ++i)
    out.push_back({list.ConstGet(i).GetRef().GetClassId(), list.ConstGet(i).GetRef().GetVersion()});
  return out;
}

// Classes kFirst + 1 .. kFirst + 3 are registered, at versions 10 and 20.
constexpr uint32_t kFirst = 0x100;

// What the registrar answers for the classes kFirst .. kFirst + 4 and a name each.
struct RegistrarState {
  // After the setup this holds three pairs, one for each class at version 20, while the history
  // holds all six.
  Versions latest;
  Versions history;
  std::vector<uint32_t> ids;

  explicit RegistrarState(cls_ClassRegistrar const& r)
      : latest(VersionsOf(r.GetMDList())), history(VersionsOf(r.GetHistoryMDList())) {
    // Absent names read 0 without asking GetClassID, which raises for them
    // once the library has started in this process.
    for (uint32_t id = kFirst; id <= kFirst + 4; ++id) {
      cow_String const name(NameOf(id).c_str());
      // With only the setup classes registered, the five ids read 0, 0x101, 0x102, 0x103, 0.
      ids.push_back(r.ClassNameIsPresent(name) ? r.GetClassID(name) : 0);
    }
  }
  bool operator==(RegistrarState const&) const = default;
};

struct Registration {
  char const* name;
  uint32_t classId;
  int32_t version;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(Registration const& r, std::ostream* os) { *os << r.name; }

class RegistrarAllocationFailure : public ::testing::TestWithParam<Registration> {};

TEST_P(RegistrarAllocationFailure, FailedInsertLeavesTheRegistrarAndDeletesTheMetadata) {
  Registration const& c = GetParam();
  cls_ClassRegistrar r;
  for (uint32_t id = kFirst + 1; id <= kFirst + 3; ++id) {
    r.CreateClassMD(NameOf(id).c_str(), id, 10, nullptr, 1);
    r.CreateClassMD(NameOf(id).c_str(), id, 20, nullptr, 1);
  }
  RegistrarState const before(r);
  std::string const name = NameOf(c.classId);
  // The metadata is made outside the action whose allocations fail, so the failures hit the
  // registrar's own work and not the making of its argument.
  auto make = [&] { return new CountedMetadata(name.c_str(), c.classId, c.version); };
  CountedMetadata* next = make();
  // A baseline is needed because the counter is static and carries over from earlier cases.
  int const deleted = CountedMetadata::s_Deleted;
  int failures = 0;
  cls_ClassMetadata* registered = nullptr;
  AllocationFailureWalk const walk =
      FailEachAllocation([&] { registered = &r.AddClassMD(std::exchange(next, nullptr)); },
                         [&] {
                           ++failures;
                           EXPECT_TRUE(RegistrarState(r) == before);
                           EXPECT_FALSE(r.ClassVersionIsPresent(c.classId, c.version));
                           EXPECT_EQ(CountedMetadata::s_Deleted, deleted + failures);
                           // The failed call took and deleted the previous object, and the
                           // exchange left next null, so another attempt needs a new one.
                           next = make();
                         });
  EXPECT_GT(walk.failures, 0);
  // The attempt that succeeds adds no deletion: the registrar keeps that object.
  EXPECT_EQ(CountedMetadata::s_Deleted, deleted + failures);
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->GetClassId(), c.classId);
  EXPECT_TRUE(r.ClassVersionIsPresent(c.classId, c.version));
  EXPECT_EQ(r.GetClassID(name.c_str()), c.classId);
  // True for the three classes of the setup, whose latest version was 20. Adding 30 raises the
  // latest to 30, while adding 5 or 15 leaves it at 20. A new class has just its own version 7.
  bool const known = c.classId > kFirst && c.classId < kFirst + 4;
  EXPECT_EQ(r.GetLastClassVersionNumber(c.classId), known ? std::max(c.version, 20) : c.version);
  EXPECT_EQ(VersionsOf(r.GetHistoryMDList()).size(), before.history.size() + 1);
}

// The cases place the new entry before and after the known classes, and after, before and between
// the versions of the middle class, so the insertion point differs in each.
INSTANTIATE_TEST_SUITE_P(Registrations, RegistrarAllocationFailure,
                         ::testing::Values(Registration{"NewClassBelow", kFirst, 7},
                                           Registration{"NewClassAbove", kFirst + 4, 7},
                                           Registration{"NewerVersion", kFirst + 2, 30},
                                           Registration{"OlderVersion", kFirst + 2, 5},
                                           Registration{"VersionBetween", kFirst + 2, 15}),
                         [](::testing::TestParamInfo<Registration> const& info) { return info.param.name; });

}  // namespace

#endif  // PLINTOR_TEST_HOOKS
