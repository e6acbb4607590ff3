// utl_TempFile: the choice of directory, the name, creation and opening
// that never follow a planted link, and deletion on destruction.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "command_line_test_support.h"
#include "support/scoped_environment.h"
#include "utl/utl_TempFile.h"
#include "utl/utl_TempFileCantExc.h"
#include "utl/utl_TempFileDirExc.h"
#include "utl/utl_TempFileNoDirExc.h"
#include "utl/utl_TempFileOpenExc.h"
#include "utl_test_support.h"

namespace {

class TempFile : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    m_Env.Set("TMPDIR", m_Dir.Str());
  }
  template <class E>
  static std::string TextOf(std::function<void()> const& f) {
    try {
      f();
    } catch (E const& e) {
      return e.AsString().c_str();
    }
    return "";
  }

  ScopedEnvironment m_Env;
  TempDir m_Dir;
};

TEST_F(TempFile, TmpdirOptionComesFirstAndScratchWhenItIsMissing) {
  TempDir option, scratch;
  m_Env.Set("SCRATCH", scratch.Str());
  utl_CommandLineFiller::SetArgs({"prog", "-tmpdir", option.Str()});
  EXPECT_EQ(std::string(utl_TempFile("").Name().c_str()).rfind(LibraryForm(option.Str()) + "\\FnmTempFile", 0), 0u);

  utl_CommandLineFiller::SetArgs({"prog", "-tmpdir", option.Str() + "/missing"});
  EXPECT_EQ(std::string(utl_TempFile("").Name().c_str()).rfind(LibraryForm(scratch.Str()) + "\\FnmTempFile", 0), 0u);

  m_Env.Set("SCRATCH", scratch.Str() + "/missing");
  EXPECT_EQ(std::string(utl_TempFile("").Name().c_str()).rfind(LibraryForm(m_Dir.Str()) + "\\FnmTempFile", 0), 0u);
}

TEST_F(TempFile, SuffixRules) {
  struct Case {
    char const* suffix;
    char const* ending;
  } const cases[] = {{".dat", ".dat"}, {"dat", ".dat"}, {"", ""}};
  std::string const stem = LibraryForm(m_Dir.Str()) + "\\FnmTempFile";
  for (Case const& c : cases) {
    std::string const name = utl_TempFile(c.suffix).Name().c_str();
    ASSERT_EQ(name.size(), stem.size() + 6 + std::string(c.ending).size()) << name;
    EXPECT_EQ(name.substr(0, stem.size()), stem);
    std::string const random = name.substr(stem.size(), 6);
    EXPECT_TRUE(std::all_of(random.begin(), random.end(), [](char ch) { return std::isalnum(ch); })) << name;
    EXPECT_EQ(name.substr(stem.size() + 6), c.ending);
  }
}

TEST_F(TempFile, NameIsMadeOnceAndDiffersBetweenObjects) {
  utl_TempFile a("dat"), b("dat");
  EXPECT_EQ(std::string(a.Name().c_str()), a.Name().c_str());
  EXPECT_NE(std::string(a.Name().c_str()), b.Name().c_str());
  EXPECT_GT(a.AvailableSpace(), 0u);
}

TEST_F(TempFile, FileIsGoneAfterDestructionEvenWhenLeftOpen) {
  std::string path;
  {
    utl_TempFile t(".dat");
    t.Create();
    path = SystemForm(t.Name().c_str());
    ASSERT_GE(t.Descriptor(), 0);
    EXPECT_EQ(::write(t.Descriptor(), "abc", 3), 3);
    EXPECT_TRUE(std::filesystem::exists(path));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TempFile, OpenFindsTheCreatedFileAndMissingIsTold) {
  utl_TempFile t("");
  EXPECT_FALSE(t.OpenIfPresent());
  EXPECT_NE(TextOf<utl_TempFileOpenExc>([&] { t.Open(); }).find("system error: No such file or directory"),
            std::string::npos);
  t.Create();
  t.Close();
  EXPECT_EQ(t.Descriptor(), -1);
  t.Open();
  EXPECT_GE(t.Descriptor(), 0);
}

TEST_F(TempFile, NothingSetRaisesCantCreate) {
  m_Env.Unset("TMPDIR");
  utl_TempFile t("");
  EXPECT_EQ(TextOf<utl_TempFileCantExc>([&] { t.Name(); }), "*** ERROR: Can't create unique temporary file name.");
  // A failed initialisation is tried again.
  m_Env.Set("TMPDIR", m_Dir.Str());
  EXPECT_NE(std::string(t.Name().c_str()).find("FnmTempFile"), std::string::npos);
}

TEST_F(TempFile, PlantedLinkIsNeverFollowed) {
  std::string const victim = m_Dir.Str() + "/victim";
  std::ofstream(victim) << "keep";
  for (bool create : {true, false}) {
    utl_TempFile t("");
    std::string const path = SystemForm(t.Name().c_str());
    std::filesystem::create_symlink(victim, path);
    std::string const text = TextOf<utl_TempFileOpenExc>([&] { create ? t.Create() : t.Open(); });
    EXPECT_EQ(text.rfind("*** ERROR: Can't create temporary file: " + std::string(t.Name().c_str()) + ", system error: ", 0),
              0u)
        << text;
    std::filesystem::remove(path);
  }
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

TEST_F(TempFile, AnotherFileHoldingTheNameSurvives) {
  std::string path;
  {
    utl_TempFile t("");
    path = SystemForm(t.Name().c_str());
    std::ofstream(path) << "other process";
    EXPECT_NE(TextOf<utl_TempFileOpenExc>([&] { t.Create(); }).find("File exists"), std::string::npos);
  }
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "other process");
}

}  // namespace

namespace {

// Each class's text, and Propagate throwing the class itself.
template <class E>
void ExpectTextAndPropagate(E const& e, std::string const& text) {
  EXPECT_EQ(std::string(e.AsString().c_str()), text);
  try {
    e.Propagate();
    ADD_FAILURE() << "Propagate did not throw";
  } catch (E const& copy) {
    EXPECT_EQ(std::string(copy.AsString().c_str()), text);
  }
  std::unique_ptr<nex_Exception> copy(e.Copy());
  EXPECT_NE(dynamic_cast<E*>(copy.get()), nullptr);
}

TEST(TempFileExceptions, TextsAndCopies) {
  ExpectTextAndPropagate(utl_TempFileException("plain"), "plain");
  ExpectTextAndPropagate(utl_TempFileCantExc(), "*** ERROR: Can't create unique temporary file name.");
  ExpectTextAndPropagate(utl_TempFileNoDirExc(), "*** ERROR: Can't find directory in which to place temporary file.");
  ExpectTextAndPropagate(utl_TempFileOpenExc("\\t\\x", "No such file or directory"),
                         "*** ERROR: Can't create temporary file: \\t\\x, system error: No such file or directory");
  ExpectTextAndPropagate(utl_TempFileDirExc("\\t"), "*** ERROR: Not a directory: \\t");
}

}  // namespace
