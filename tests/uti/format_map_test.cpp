/*
 * Checks the per-thread table of named number formats, reached through a thread singleton whose
 * instance is built on first use and dropped by Finalize. Each test body runs on a fresh thread,
 * so no table changed by another test can leak in. One expectation list is compared with the map
 * after thread changes, finalising and a reset.
 */
#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "uti/uti_FormatMap.h"

namespace {

using Formats = thr_ThreadSingleton<uti_FormatMap>;

struct Expected {
  char const* name;
  uti_FormatEnum kind;
  int precision, round;
  bool keep;
};

constexpr Expected kBuiltIns[] = {
    {"defaultFormat", uti_Engineering, 6, 0, true},
    {"floatStepFormat", uti_Scientific, 1, 6, true},
    {"geometryFormat", uti_Engineering, 12, 6, false},
    {"fieldReportFormat", uti_Engineering, 6, 0, true},
};

// The fatal assertion leaves only this helper, so ConstGet is not reached for a missing name, but
// the calling test carries on. Extra entries go unnoticed here, which is why callers check the
// length as well.
void ExpectBuiltIns(cow_Map<cow_String, uti_NumFormat> const& map) {
  for (Expected const& e : kBuiltIns) {
    ASSERT_TRUE(map.IsMember(e.name)) << e.name;
    uti_NumFormat const& f = map.ConstGet(e.name);
    EXPECT_EQ(f.GetNumFormat(), e.kind) << e.name;
    EXPECT_EQ(f.GetPrecision(), e.precision) << e.name;
    EXPECT_EQ(f.GetRoundDecimals(), e.round) << e.name;
    EXPECT_EQ(f.GetKeepBlanks(), e.keep) << e.name;
  }
}

int DefaultPrecision() { return Formats::Instance().Map().ConstGet("defaultFormat").GetPrecision(); }

TEST(FormatMap, EachThreadChangesOnlyItsOwnTable) {
  RunOnFreshThread([] {
    EXPECT_EQ(Formats::Instance().Map().Length(), 4);
    ExpectBuiltIns(Formats::Instance().Map());
    Formats::Instance().Map().Get("defaultFormat").SetPrecision(3);
    // The inner thread starts while the outer table already holds 3, yet must see 6. Its own 9
    // must then leave the outer 3 untouched.
    RunOnFreshThread([] {
      EXPECT_EQ(DefaultPrecision(), 6);
      Formats::Instance().Map().Get("defaultFormat").SetPrecision(9);
      EXPECT_EQ(DefaultPrecision(), 9);
    });
    EXPECT_EQ(DefaultPrecision(), 3);
  });
  RunOnFreshThread([] { ExpectBuiltIns(Formats::Instance().Map()); });
}

TEST(FormatMap, AFinalisedThreadStartsAgainFromTheBuiltIns) {
  RunOnFreshThread([] {
    EXPECT_EQ(Formats::Finalize(), 0);  // no table yet: nothing happens
    Formats::Instance().Map().Remove("geometryFormat");
    Formats::Instance().Map().Insert("mine", uti_NumFormat(uti_Automatic));
    EXPECT_EQ(Formats::Finalize(), 1);
    EXPECT_EQ(Formats::Finalize(), 0);
    // One entry was removed and one added, so the old table would also have length 4; the next two
    // checks tell them apart.
    EXPECT_EQ(Formats::Instance().Map().Length(), 4);
    EXPECT_FALSE(Formats::Instance().Map().IsMember("mine"));
    ExpectBuiltIns(Formats::Instance().Map());
  });
  // The thread finalisers reach the table at its level.
  RunOnFreshThread(
      [] { Formats::Instance().Map().Get("defaultFormat").SetPrecision(2); },
      [] {
        FinalizeThisThread();
        EXPECT_EQ(Formats::Finalize(), 0);
      });
}

TEST(FormatMap, ResetBuiltInsRestoresThemAndKeepsOtherEntries) {
  RunOnFreshThread([] {
    auto& map = Formats::Instance().Map();
    map.Get("geometryFormat").SetPrecision(4);
    map.Get("geometryFormat").SetKeepBlanks(true);
    uti_NumFormat mine(uti_Scientific);
    mine.SetPrecision(11);
    map.Insert("mine", mine);
    map.Remove("floatStepFormat");
    Formats::Instance().ResetBuiltIns();
    ExpectBuiltIns(map);
    ASSERT_TRUE(map.IsMember("mine"));
    EXPECT_EQ(map.ConstGet("mine").GetPrecision(), 11);
    // Four built-ins, with the removed one put back, plus "mine" make 5.
    EXPECT_EQ(map.Length(), 5);
  });
}

}  // namespace
