/*
 * Exercises the table of debug levels, which is addressed by facility number or by name and filled
 * singly or from a text such as "uti=3,utl=0". The levels are shared state that survives
 * typ_finalize, so they carry over from one test to the next; each test sets the levels it relies
 * on before reading them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "typ/typ_DebugFlags.h"
#include "typ/typ_initialize.h"

namespace {

// Replaces a null name with text, because a std::string must not be built from a null pointer.
std::string facilityName(unsigned index) {
  char const* name = typ_DebugFlags::GetDebugFacilityName(index);
  return name ? name : "(null)";
}

// GoogleTest creates a new fixture object per test, so the counter starts at 0 each time and one
// initialize is paired with one finalize.
class DebugLevels : public ::testing::Test {
 protected:
  void SetUp() override { typ_initialize(m_Counter); }
  void TearDown() override { typ_finalize(m_Counter); }

  int m_Counter = 0;
};

TEST_F(DebugLevels, FacilityNamesByNumber) {
  struct Case {
    unsigned index;
    char const* name;
  } const cases[] = {
      {2, "uti"},       {3, "utl"},       {31, "nex"},      {35, "cls"},        {0, "(null)"},
      {1, "(null)"},    {26, "(null)"},   {1023, "(null)"}, {1024, "(null)"},   {0xFFFFFFFF, "(null)"},
  };
  for (Case const& c : cases) EXPECT_EQ(facilityName(c.index), c.name) << c.index;
}

TEST_F(DebugLevels, BuiltInNamesAreShortUniqueAndInRange) {
  std::set<std::string> seen;
  for (unsigned i = 0; i < typ_DebugFlags::e_FacilityCount; ++i) {
    char const* name = typ_DebugFlags::facNames[i];
    if (!name) continue;
    EXPECT_GE(i, 2u);
    EXPECT_LE(i, 853u);
    EXPECT_LE(std::strlen(name), 12u) << name;
    // A duplicate would leave a lookup by name with two candidates.
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"uti", "utl", "nex", "cls"}));
}

TEST_F(DebugLevels, SetAndGetByName) {
  struct Case {
    char const* name;
    unsigned index;
  } const named[] = {{"uti", 2}, {"utl", 3}, {"nex", 31}, {"cls", 35}};
  // The levels 11 to 14 differ, so a write that reaches the wrong facility is noticed.
  int level = 11;
  for (Case const& c : named) {
    EXPECT_TRUE(typ_DebugFlags::SetDebugFlags(c.name, level)) << c.name;
    EXPECT_EQ(typ_DebugFlags::GetDebugFlags(c.index), level) << c.name;
    EXPECT_EQ(typ_DebugFlags::GetDebugFlags(c.name), level) << c.name;
    ++level;
  }

  // Facilities without a debug name, and names matched byte for byte only.
  for (char const* name : {"typ", "thr", "cam", "pnt", "mrm", "bio", "cow", "rgx", "pdc", "UTI", "ut", "util", ""}) {
    EXPECT_FALSE(typ_DebugFlags::SetDebugFlags(name, 5)) << name;
    EXPECT_EQ(typ_DebugFlags::GetDebugFlags(name), 0) << name;
  }
  EXPECT_FALSE(typ_DebugFlags::SetDebugFlags(nullptr, 5));
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags(static_cast<char const*>(nullptr)), 0);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags(1024u), 0);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags(0xFFFFFFFFu), 0);
  // The refused calls above must not have disturbed the level set first.
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags(2u), 11);
}

TEST_F(DebugLevels, LevelsAndNamesOutlastTheTearDown) {
  ASSERT_TRUE(typ_DebugFlags::SetDebugFlags("nex", 6));
  typ_finalize(m_Counter);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags(31u), 6);
  EXPECT_EQ(facilityName(31), "nex");
  EXPECT_TRUE(typ_DebugFlags::SetDebugFlags("nex", 8));
  // TearDown finalizes once more, so the test has to initialize again to keep the calls paired.
  // The level 8, set in between, must survive this.
  typ_initialize(m_Counter);
  EXPECT_EQ(typ_DebugFlags::GetDebugFlags("nex"), 8);
}

// Items are applied as they are read, and a bad one turns the result false without undoing earlier
// ones. An unknown name or bad level is skipped, so "uti=2,xyz=1,utl=4" still sets utl. An empty
// item ends the parse: "utl=1,,uti=2" never reaches uti, though one trailing comma is accepted. A
// missing level after '=' counts as 0. A run of 31 digits is accepted and one of 32 is refused,
// even if its value is small.
TEST_F(DebugLevels, ParseDebugFlags) {
  // No accepted level is negative, so this marker cannot collide with an expected one.
  constexpr int u = -99;  // level left as it was
  struct Case {
    std::string text;
    bool result;
    int uti, utl, nex, cls;
  } const cases[] = {
      {"", true, u, u, u, u},
      {"uti=3,utl=0", true, 3, 0, u, u},
      {"uti=2,xyz=1,utl=4", false, 2, 4, u, u},
      {"nex=7,", true, u, u, 7, u},
      {"uti=", true, 0, u, u, u},
      {"uti=0", true, 0, u, u, u},
      {"uti=007", true, 7, u, u, u},
      {"uti", false, u, u, u, u},
      {"uti=2x", false, u, u, u, u},
      {"uti=-1", false, u, u, u, u},
      {"uti= 1", false, u, u, u, u},
      {"uti=1,nex", false, 1, u, u, u},
      {"utl=1,,uti=2", false, u, 1, u, u},
      {",uti=1", false, u, u, u, u},
      {"=1,cls=2", false, u, u, u, 2},
      {"UTI=1", false, u, u, u, u},
      {"uti=1=2", false, u, u, u, u},
      // Over-long names and digit runs, and levels beyond int, are skipped.
      {std::string(40, 'a') + "=1,uti=5", false, 5, u, u, u},
      {"uti" + std::string(29, ' ') + "=1,cls=5", false, u, u, u, 5},
      {"uti=" + std::string(30, '0') + "7", true, 7, u, u, u},
      {"uti=" + std::string(31, '0') + "7,utl=3", false, u, 3, u, u},
      {"uti=" + std::string(200, '9') + ",nex=1", false, u, u, 1, u},
      {"uti=2147483647", true, INT_MAX, u, u, u},
      {"uti=2147483648,cls=4", false, u, u, u, 4},
      {"uti=99999999999", false, u, u, u, u},
  };
  constexpr int e_Preset = 42;
  for (Case const& c : cases) {
    // Resetting all four facilities before each text keeps the levels of the previous case from
    // passing as results of this one.
    for (char const* name : {"uti", "utl", "nex", "cls"}) ASSERT_TRUE(typ_DebugFlags::SetDebugFlags(name, e_Preset));
    EXPECT_EQ(typ_DebugFlags::ParseDebugFlags(c.text.c_str()), c.result) << c.text;
    auto expect = [&](char const* name, int level) {
      EXPECT_EQ(typ_DebugFlags::GetDebugFlags(name), level == u ? e_Preset : level) << c.text << " " << name;
    };
    expect("uti", c.uti);
    expect("utl", c.utl);
    expect("nex", c.nex);
    expect("cls", c.cls);
  }
  EXPECT_TRUE(typ_DebugFlags::ParseDebugFlags(nullptr));
}

}  // namespace
