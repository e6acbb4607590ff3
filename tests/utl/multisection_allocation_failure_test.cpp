// utl_MultisectionFile under a failed allocation: setting a section and
// saving leave the object and the file as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/allocation_failure.h"
#include "utl/utl_MultisectionFile.h"
#include "utl_test_support.h"

#ifdef PLINTOR_TEST_HOOKS

namespace {

// Each test gets its own directory, so the file and anything a save leaves beside it belong to
// that test alone.
class MultisectionAllocationFailure : public ::testing::Test {
 protected:
  std::string Path() const { return m_Dir.Str() + "/f.msf"; }
  std::string Content() const {
    std::ifstream in(Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The length has to be asked for first, because getSectionData fills a buffer that the caller
  // has sized.
  static std::string Data(utl_MultisectionFile& f, char const* name) {
    std::string out(static_cast<size_t>(f.getSectionLength(name)), '\0');
    f.getSectionData(name, out.data());
    return out;
  }
  TempDir m_Dir;
};

TEST_F(MultisectionAllocationFailure, SetSectionDataRollsBack) {
  utl_MultisectionFile f(Path().c_str(), utl_e_FileWrite);
  f.setSectionData("old", "kept", 4);
  // "old" takes the path that replaces a section and "new" the one that adds a section.
  for (char const* name : {"old", "new"}) {
    AllocationFailureWalk const walk = FailEachAllocation(
        [&] { f.setSectionData(name, "changed", 7); },
        [&] {
          // These must hold after each failed attempt: the earlier data is still there and no
          // half-added section shows up.
          EXPECT_EQ(Data(f, "old"), "kept");
          EXPECT_FALSE(f.hasSection("new"));
        });
    // With no failed allocation the checks above would never have run and the test would prove
    // nothing.
    EXPECT_GT(walk.failures, 0);
    EXPECT_EQ(Data(f, name), "changed");
    // Puts the first value back, since the round for "new" again expects "old" to hold "kept".
    f.setSectionData("old", "kept", 4);
  }
}

TEST_F(MultisectionAllocationFailure, SaveChangesLeavesFileAndObject) {
  {
    utl_MultisectionFile f(Path().c_str(), utl_e_FileWrite);
    f.setSectionData("a", "alpha", 5);
    f.setSectionData("b", "bravo", 5);
    f.saveChanges();
  }
  // Taken after the first writer's scope has ended, so that its lock is gone before the next
  // writer opens the file.
  std::string const before = Content();
  utl_MultisectionFile f(Path().c_str(), utl_e_FileUpdate);
  f.setSectionData("b", "BRAVO!", 6);
  AllocationFailureWalk const walk = FailEachAllocation([&] { f.saveChanges(); },
                                                        [&] {
                                                          EXPECT_EQ(Content(), before);
                                                          EXPECT_EQ(Data(f, "a"), "alpha");
                                                          // A failed save must not lose the change: the object
                                                          // keeps the new data while the file still has the
                                                          // old bytes, so the save can be tried again.
                                                          EXPECT_EQ(Data(f, "b"), "BRAVO!");
                                                        });
  EXPECT_GT(walk.failures, 0);
  utl_MultisectionFile reader(Path().c_str(), utl_e_FileRead);
  // The last attempt of the walk met no failure, so its save is the one a fresh reader sees.
  EXPECT_EQ(Data(reader, "b"), "BRAVO!");
}

}  // namespace

#endif
