/*
 * Checks how registration functions are run on the three class registrars and replayed later onto
 * another one. The functions made from Register note every run in g_Runs, so a test can compare
 * which function ran on which registrar and in what order. The registrar object is shared by the
 * process, so the fixture finalizes it before and after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cls/cls_MetadataRegistrar.h"

namespace {

// Every run of a registration function: which function, on which registrar.
std::vector<std::pair<char, cls_ClassRegistrar const*>> g_Runs;

// Name and class id are template parameters because initClassMetadata takes a plain function
// pointer; each pair makes a separate function with its own address.
template <char Name, uint32_t ClassId>
void Register(cls_ClassRegistrar& r) {
  g_Runs.emplace_back(Name, &r);
  r.CreateClassMD(std::string(1, Name).c_str(), ClassId, 800, nullptr, 1);
}

class MetadataRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    cls_MetadataRegistrar::Finalize();
    g_Runs.clear();
  }
  void TearDown() override { cls_MetadataRegistrar::Finalize(); }

  // Replays onto a local registrar and returns the names in run order, such as "cbc". Clearing
  // g_Runs first leaves out the runs made at registration, and each replayed run must have used
  // the target.
  static std::string Replayed(uint32_t mask) {
    cls_ClassRegistrar target;
    g_Runs.clear();
    cls_MetadataRegistrar::Instance().initMetadata(&target, mask);
    std::string names;
    for (auto const& run : g_Runs) {
      EXPECT_EQ(run.second, &target);
      names += run.first;
    }
    return names;
  }
};

TEST_F(MetadataRegistration, MasksChooseRegistrarsListsAndReplayOrder) {
  cls_MetadataRegistrar& m = cls_MetadataRegistrar::Instance();
  cls_ClassRegistrar const* r0 = &m.GetRegistrar(0);
  cls_ClassRegistrar const* r1 = &m.GetRegistrar(1);
  cls_ClassRegistrar const* r2 = &m.GetRegistrar(2);
  // Bit 1 of the mask selects registrar 0, bit 2 selects registrar 2 and bit 4 selects registrar
  // 1, served in that order. Mask 6 so runs 'b' on r2 and then on r1.
  m.initClassMetadata(&Register<'a', 0x10>, 2);
  m.initClassMetadata(&Register<'b', 0x20>, 6);
  m.initClassMetadata(&Register<'c', 0x30>, 7);
  std::vector<std::pair<char, cls_ClassRegistrar const*>> const expected = {
      {'a', r2}, {'b', r2}, {'b', r1}, {'c', r0}, {'c', r2}, {'c', r1}};
  EXPECT_EQ(g_Runs, expected);
  EXPECT_EQ(m.GetRegistrar(0).GetMDList().Length(), 1);
  EXPECT_EQ(m.GetRegistrar(1).GetMDList().Length(), 2);
  EXPECT_EQ(m.GetRegistrar(2).GetMDList().Length(), 3);
  EXPECT_TRUE(m.GetRegistrar(1).ClassIsPresent(0x20));
  EXPECT_FALSE(m.GetRegistrar(0).ClassIsPresent(0x20));

  struct Case {
    uint32_t mask;
    // Bits 1 and 4 each replay their own list, first 1 and then 4, so mask 5 gives "c" followed by
    // "bc". Bit 2 replays nothing, although 'a' was registered with it.
    char const* replayed;
  } const cases[] = {{1, "c"}, {2, ""}, {4, "bc"}, {5, "cbc"}, {6, "bc"}, {7, "cbc"}, {0, ""}};
  for (Case const& c : cases) EXPECT_EQ(Replayed(c.mask), c.replayed) << c.mask;
}

TEST_F(MetadataRegistration, FunctionHandedInTwiceReplaysTwice) {
  cls_MetadataRegistrar& m = cls_MetadataRegistrar::Instance();
  m.initClassMetadata(&Register<'a', 0x10>, 1);
  m.initClassMetadata(&Register<'b', 0x20>, 1);
  m.initClassMetadata(&Register<'a', 0x10>, 1);
  // The history holds two entries for the two class ids, while the replay keeps all three calls in
  // order.
  EXPECT_EQ(m.GetRegistrar(0).GetHistoryMDList().Length(), 2);
  EXPECT_EQ(Replayed(1), "aba");
}

TEST_F(MetadataRegistration, FinalizeLeavesAFreshEmptyRegistrar) {
  cls_MetadataRegistrar::Instance().initClassMetadata(&Register<'a', 0x10>, 7);
  cls_MetadataRegistrar::Finalize();
  // The instance is fetched again, because a reference taken before Finalize must not be used
  // after it.
  cls_MetadataRegistrar& m = cls_MetadataRegistrar::Instance();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.GetRegistrar(i).GetMDList().Length(), 0) << i;
  EXPECT_EQ(Replayed(5), "");
}

TEST_F(MetadataRegistration, BadArgumentsAreRefused) {
  cls_MetadataRegistrar& m = cls_MetadataRegistrar::Instance();
  // Valid indexes are 0 to 2, so these two try the nearest value on each side.
  EXPECT_THROW(m.GetRegistrar(3), std::out_of_range);
  EXPECT_THROW(m.GetRegistrar(-1), std::out_of_range);
  EXPECT_THROW(m.initMetadata(nullptr, 1), std::invalid_argument);
  EXPECT_THROW(m.initClassMetadata(nullptr, 1), std::invalid_argument);
}

}  // namespace
