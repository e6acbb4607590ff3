#include <gtest/gtest.h>

#include <string>

#include "scoped_environment.h"
#include "utl/utl_FilePath.h"
#include "utl/utl_Version.h"

namespace {

// Each test starts from a record made under its own environment.
class VersionRecord : public ::testing::Test {
 protected:
  void SetUp() override { omi_SingletonBase<utl_Version>::Finalize(); }
  void TearDown() override { omi_SingletonBase<utl_Version>::Finalize(); }

  utl_Version& Fresh() {
    omi_SingletonBase<utl_Version>::Finalize();
    return utl_Version::Instance();
  }

  ScopedEnvironment env;
};

std::string Str(cow_String const& s) { return s.c_str(); }

TEST_F(VersionRecord, FreshInstanceIsTheBuildsGeneralMaintenanceRelease) {
  utl_Version& v = Fresh();
  EXPECT_TRUE(v.GenMaintRelease());
  bool const others[] = {v.CustomRelease(),      v.DevelopmentRelease(),  v.IntermediateRelease(),
                         v.MaintenanceRelease(), v.Prerelease(),          v.ExtendedDevelopment(),
                         v.ExtendedPrerelease(), v.ExtendedRelease()};
  for (bool other : others) EXPECT_FALSE(other);
  EXPECT_EQ(Str(v.VersionNumber()), "6.8-1");
  EXPECT_EQ(Str(v.ProductName()), "Fenmar");
  EXPECT_EQ(Str(v.ExecutableName()), "");
  EXPECT_EQ(v.MajorVersion(), 6);
  EXPECT_EQ(v.MinorVersion(), 8);
  EXPECT_EQ(v.UpdateVersion(), 1);
  EXPECT_EQ(v.CopyrightYear(), 2008);
  EXPECT_FALSE(v.GetDebugInfoEnabledForVersionType());
  EXPECT_EQ(Str(v.PythonVersion()), "2.4.3");
  EXPECT_EQ(Str(v.FoxVersion()), "1.0");
  EXPECT_EQ(Str(v.Title(true)), "Fenmar Version 6.8-1");
}

TEST_F(VersionRecord, VersionNumbersOfEveryType) {
  struct Case {
    int type;
    char const* want;
  } const cases[] = {
      {0, "6.8-"},     {1, "6.8-DEV"},  {2, "6.8-3"},     {3, "6.8-IP3+x"}, {4, "6.8-MNT"},  {5, "6.8-PR3+x"},
      {6, "6.8-"},     {7, "6.8-EFR"},  {8, "6.8-PF3"},   {9, "6.8-EF3"},   {12, "6.8-"},
  };
  utl_Version& v = Fresh();
  for (Case const& c : cases)
    EXPECT_EQ(Str(v.VersionNumberFromValues(6, 8, 3, static_cast<utl_VersionTypeEnum>(c.type), "+x")), c.want) << c.type;
  EXPECT_EQ(Str(v.VersionNumberFromValues(10, 0, 12, utl_GenMaintRelease, "")), "10.0-12");
}

TEST_F(VersionRecord, ProductAndExecutableNames) {
  utl_Version& v = Fresh();
  EXPECT_EQ(Str(v.GevrinVersion()), "");
  EXPECT_FALSE(v.IsProductZEL());
  v.SetProductZEL();
  EXPECT_TRUE(v.IsProductZEL());
  EXPECT_FALSE(v.IsProductViewer());
  EXPECT_EQ(Str(v.GevrinVersion()), "12.0");
  v.SetProductViewer();
  EXPECT_TRUE(v.IsProductViewer());
  EXPECT_EQ(Str(v.GevrinVersion()), "");
  v.SetProductName("fenmar/zel");  // byte-exact
  EXPECT_FALSE(v.IsProductZEL());

  struct Case {
    char const* path;
    bool kernel, gui;
  } const cases[] = {
      {"C:\\fnm\\bin\\FNMzelK.exe", true, false}, {"/opt/fnm/FNMvwrK", true, false},
      {"FNMzelG.exe", false, true},               {"bin/FNMvwrG", false, true},
      {"FNMzelk.exe", false, false},              {"FNMzelK.exe.bak", false, false},
  };
  for (Case const& c : cases) {
    v.SetExecutableName(utl_FilePath(c.path, ""));
    EXPECT_EQ(v.InFenmarKernel(), c.kernel) << c.path;
    EXPECT_EQ(v.InFenmarGui(), c.gui) << c.path;
  }
  v.SetExecutableName(utl_FilePath("C:\\fnm\\FNMzelK.exe", ""));
  EXPECT_EQ(Str(v.ExecutableName()), "FNMzelK");
}

TEST_F(VersionRecord, DevelopmentModeIsExactlyTrueAtConstruction) {
  for (char const* value : {"true", "TRUE ", "1", "", "True"}) {
    env.Set("FENMAR_DEVL_MODE", value);
    env.Set("FENMAR_SEQ", "2008-06-30 nightly");
    EXPECT_EQ(Str(Fresh().BuildText()), "") << value;
    EXPECT_EQ(Str(utl_Version::Instance().Title(true)), "Fenmar Version 6.8-1") << value;
  }
  env.Set("FENMAR_DEVL_MODE", "TRUE");
  utl_Version& v = Fresh();
  EXPECT_EQ(Str(v.BuildText()), "Snapshot: nightly ( 06-30 )");
  // Read once: a later change of the variable is not seen.
  env.Set("FENMAR_DEVL_MODE", "false");
  EXPECT_EQ(Str(utl_Version::Instance().BuildText()), "Snapshot: nightly ( 06-30 )");
}

TEST_F(VersionRecord, TitleCarriesTheBuildTextOnlyWhenAsked) {
  env.Set("FENMAR_DEVL_MODE", "TRUE");
  env.Set("FENMAR_SEQ", "2008-06-30 nightly");
  utl_Version& v = Fresh();
  EXPECT_EQ(Str(v.Title(true)), "Fenmar Version 6.8-1, Snapshot: nightly ( 06-30 )");
  EXPECT_EQ(Str(v.Title(false)), "Fenmar Version 6.8-1");
  v.SetProductZEL();
  EXPECT_EQ(Str(v.Title(false)), "Fenmar/ZEL Version 6.8-1");
}

TEST_F(VersionRecord, SnapshotAndWorkFormsOfTheBuildText) {
  struct Case {
    char const* sequence;  // null: not set
    char const* work;      // null: not set
    char const* want;
  } const cases[] = {
      {"2008-06-30 nightly", nullptr, "Snapshot: nightly ( 06-30 )"},
      {"2008-06-30 rc 2", nullptr, "Snapshot: rc 2 ( 06-30 )"},
      {"2008-06-30x", nullptr, " ( 06-30 )"},       // no blank: no label
      {"abcd efgh", nullptr, "Snapshot: efgh"},      // 9 characters: no date
      {"0123456789", nullptr, ""},                   // 10 characters: no date
      {nullptr, nullptr, ""},
      {"2008-06-30 nightly", "/home/dev/work/proj.v2", "Work: proj (nightly)"},
      {"2008-06-30x", "D:\\dev\\tree", "Work: tree"},
      {nullptr, "", "Work: "},
  };
  env.Set("FENMAR_DEVL_MODE", "TRUE");
  utl_Version& v = Fresh();
  for (Case const& c : cases) {
    if (c.sequence) env.Set("FENMAR_SEQ", c.sequence); else env.Unset("FENMAR_SEQ");
    if (c.work) env.Set("WORK", c.work); else env.Unset("WORK");
    EXPECT_EQ(Str(v.Sequence()), c.sequence ? c.sequence : "");
    EXPECT_EQ(Str(v.BuildText()), c.want) << (c.sequence ? c.sequence : "(unset)") << " / " << (c.work ? c.work : "(unset)");
  }
}

TEST_F(VersionRecord, AfterFinalisationAFreshInstanceHasTheConstructionDefaults) {
  utl_Version& v = utl_Version::Instance();
  v.SetProductZEL();
  v.SetExecutableName(utl_FilePath("FNMzelK.exe", ""));
  EXPECT_EQ(&utl_Version::Instance(), &v);
  omi_SingletonBase<utl_Version>::Finalize();
  omi_SingletonBase<utl_Version>::Finalize();  // nothing left: a no-op
  utl_Version& fresh = utl_Version::Instance();
  EXPECT_EQ(Str(fresh.ProductName()), "Fenmar");
  EXPECT_EQ(Str(fresh.ExecutableName()), "");
  EXPECT_FALSE(fresh.InFenmarKernel());
  EXPECT_TRUE(fresh.GenMaintRelease());
}

}  // namespace
