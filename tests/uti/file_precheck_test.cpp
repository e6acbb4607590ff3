// uti_PreCheckFile on the files of a fresh directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "library_path.h"
#include "scoped_environment.h"
#include "temp_dir.h"
#include "unprivileged_checks.h"
#include "uti/uti_FileUtilities.h"
#include "uti/uti_PreCheckFileException.h"
#include "uti_library_test.h"

namespace {

// What a pre-check answered: reason 0 and the result when the file passed,
// else the reason and the file name of the refusal.
struct Outcome {
  int reason;
  std::string name;
  bool operator==(Outcome const&) const = default;
};

std::ostream& operator<<(std::ostream& out, Outcome const& o) { return out << o.reason << " " << o.name; }

Outcome PreCheck(std::string const& name, int mode, std::string const& extension = "") {
  try {
    return {0, uti_PreCheckFile(name.c_str(), static_cast<uti_AccessModeEnm>(mode), extension.c_str()).c_str()};
  } catch (uti_PreCheckFileException const& e) {
    return {e.GetReason(), e.GetFuncData().c_str()};
  }
}

class FilePreCheck : public UtiLibraryTest {
 protected:
  // Under /tmp and open to everyone, so that an unprivileged user reaches it.
  void SetUp() override { ASSERT_EQ(::chmod(m_Dir.Str().c_str(), 0755), 0); }

  std::string Path(std::string const& name) const { return m_Dir.Str() + "/" + name; }
  std::string File(std::string const& name, mode_t mode = 0644) const {
    std::string const path = Path(name);
    std::ofstream(path) << "x";
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }
  std::string Dir(std::string const& name, mode_t mode = 0755) const {
    std::string const path = Path(name);
    EXPECT_EQ(::mkdir(path.c_str(), mode), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }

  TempDir m_Dir{"/tmp"};
};

TEST_F(FilePreCheck, ReasonsAndResults) {
  std::string const data = File("data.txt");
  std::string const odd = File("x*y.txt");
  File("notes");  // no extension: the checks are of notes.inp
  std::string const sub = Dir("sub");
  struct {
    std::string name;
    int mode;
    std::string extension;
    Outcome expected;
  } const cases[] = {
      {"", 0, "", {1, ""}},
      {"", 1, "", {1, ""}},
      {"", 2, "", {1, ""}},
      {"", 3, "", {1, ""}},
      {data, 0, "", {0, data}},
      {data, 1, "", {0, data}},
      {data, 2, "", {0, data}},
      // In the library's backslash form, out with slashes.
      {LibraryForm(data), 0, "", {0, data}},
      // A drive names nothing on Linux: the result is the path the system
      // was asked about.
      {"C:" + LibraryForm(data), 1, "", {0, data}},
      {"d:" + LibraryForm(Path("gone.txt")), 2, "", {4, Path("gone.txt")}},
      {sub, 0, "", {3, sub}},
      {sub, 3, "", {3, sub}},
      {Path("notes"), 0, ".inp", {4, Path("notes.inp")}},
      {Path("notes"), 1, ".inp", {0, Path("notes.inp")}},
      {Path("data"), 0, ".txt", {0, data}},
      // A new file's name: the invalid characters.
      {Path("a?b"), 1, "", {2, Path("a?b")}},
      {Path("a<b.txt"), 1, "", {2, Path("a<b.txt")}},
      {Path("a|b.txt"), 1, ".inp", {2, Path("a|b.txt")}},
      {Path("a?b"), 0, "", {4, Path("a?b")}},
      // They refuse only new names.
      {odd, 1, "", {0, odd}},
      {Path("missing/f.txt"), 1, "", {5, Path("missing")}},
      {Path("missing/f.txt"), 0, "", {5, Path("missing")}},
      {Path("missing/f.txt"), 3, "", {5, Path("missing")}},
      {Path("gone.txt"), 0, "", {4, Path("gone.txt")}},
      {Path("gone.txt"), 2, "", {4, Path("gone.txt")}},
      {Path("gone.txt"), 1, "", {0, Path("gone.txt")}},
      // Mode 3 tests neither existence nor the name.
      {Path("gone.txt"), 3, "", {0, Path("gone.txt")}},
      {Path("a?b"), 3, "", {0, Path("a?b")}},
      {Path("gone"), -1, ".inp", {0, Path("gone.inp")}},
  };
  for (auto const& c : cases)
    EXPECT_EQ(PreCheck(c.name, c.mode, c.extension), c.expected) << c.name << " mode " << c.mode;
}

TEST_F(FilePreCheck, RelativeNamesFromTheCurrentDirectory) {
  std::string const data = File("data.txt");
  Dir("sub");
  ScopedEnvironment env(ScopedEnvironment::e_FromProcess);
  env.SetCurrentDirectory(LibraryForm(m_Dir.Str()));
  EXPECT_EQ(PreCheck("data.txt", 0), (Outcome{0, data}));
  EXPECT_EQ(PreCheck("sub\\new", 1, ".inp"), (Outcome{0, Path("sub/new.inp")}));
  EXPECT_EQ(PreCheck("sub/..\\data.txt", 2), (Outcome{0, Path("sub/../data.txt")}));
  EXPECT_EQ(PreCheck("nowhere\\x.txt", 1), (Outcome{5, Path("nowhere")}));
  env.SetCurrentDirectory("C:" + LibraryForm(m_Dir.Str()));
  EXPECT_EQ(PreCheck("data.txt", 0), (Outcome{0, data}));
}

// Reasons 6 to 8 come from permission bits, which refuse nothing to root.
TEST_F(FilePreCheck, PermissionReasonsForAnUnprivilegedUser) {
  // The same rights for the owner and everyone else: they hold for the test
  // user and for the unprivileged one alike.
  std::string const writeOnly = File("wo.txt", 0222);
  std::string const readOnly = File("ro.txt", 0444);
  std::string const none = File("none.txt", 0000);
  std::string const closed = Dir("closed");
  std::string const inClosed = File("closed/in.txt", 0666);
  ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);
  auto is = [](std::string const& name, int mode, Outcome const& expected) {
    return [=] { return PreCheck(name, mode) == expected; };
  };
  std::vector<plintor_UnprivilegedCheck> const checks = {
      {"read of a write-only file: 6", is(writeOnly, 0, {6, writeOnly})},
      {"read and write of a write-only file: 6", is(writeOnly, 2, {6, writeOnly})},
      {"write of a read-only file: 7", is(readOnly, 1, {7, readOnly})},
      {"read and write of a read-only file: 7", is(readOnly, 2, {7, readOnly})},
      {"read and write of a closed file: 7 first", is(none, 2, {7, none})},
      {"read of a read-only file passes", is(readOnly, 0, {0, readOnly})},
      {"new file in a closed directory: 8, naming the directory", is(closed + "/new.txt", 1, {8, closed + "/"})},
      {"existing writable file in a closed directory passes", is(inClosed, 1, {0, inClosed})},
      {"mode 3 tests no permission", is(none, 3, {0, none})},
  };
  if (!plintor_CheckUnprivileged(checks)) GTEST_SKIP() << "running as root, and no child could drop to nobody";
}

}  // namespace
