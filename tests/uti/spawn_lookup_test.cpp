/*
 * Checks how uti_Spawn finds a program and what environment it reads and traces. The lookup tests
 * place small scripts under the test directory and set PATH and the current directory through
 * ScopedEnvironment, which takes effect until the end of its block. The environment tests install
 * a provider and compare the resulting map, as sorted text or by single keys. The last test starts
 * a child with tracing on and searches the captured error output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cow/cow_ConstMapSortedIt.h"
#include "nex/nex_TextException.h"
#include "scoped_environment.h"
#include "spawn_test_support.h"
#include "typ/typ_DebugFlags.h"
#include "uti/uti_NotExecutableException.h"
#include "uti/uti_NotOnPathException.h"

namespace {

class SpawnLookup : public SpawnTest {
 protected:
  void SetUp() override {
    SpawnTest::SetUp();
    std::filesystem::create_directory(m_Dir + "/bin");
  }
  // A file under bin/ with the given permission bits.
  std::string Tool(char const* name, mode_t mode) const {
    std::string const path = m_Dir + "/bin/" + name;
    // The permission bits are set after writing, because a mode given at creation would be reduced
    // by the process's umask.
    Write(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), mode);
    return path;
  }
  // The library form of a system path.
  static std::string Library(std::string path) {
    // Results of AbsolutePathName are compared with backslashes as separators, so expected paths
    // are converted the same way.
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  // Returns the text of an exception of type E. Any other exception passes through and fails the
  // test, so the caller checks the type as well as the text.
  template <class E>
  static std::string Raised(char const* name) {
    try {
      TestSpawn::FindCommand(cow_String(name));
    } catch (E const& e) {
      return e.GetValue().c_str();
    }
    return "(nothing raised)";
  }
};

TEST_F(SpawnLookup, FindCommandSearchesPathForAnExecutable) {
  std::string const tool = Tool("tool", 0755);
  std::string const plain = Tool("plain", 0644);
  ScopedEnvironment env(ScopedEnvironment::e_FromProcess);
  // The first directory does not exist, so the search has to go on past it.
  env.Set("PATH", "/no/such/dir:" + m_Dir + "/bin");
  EXPECT_EQ(std::string(TestSpawn::FindCommand(cow_String("tool")).AbsolutePathName().c_str()), Library(tool));
  // A file that is found but may not be executed has its own exception with the full path, so it
  // can be told apart from a name that is missing.
  EXPECT_EQ(Raised<uti_NotExecutableException>("plain"), Library(plain) + " is not executable.");
  EXPECT_EQ(Raised<uti_NotOnPathException>("missing"), "missing not found in PATH.");
  // No ".exe" is tried or added.
  EXPECT_EQ(Raised<uti_NotOnPathException>("tool.exe"), "tool.exe not found in PATH.");
}

TEST_F(SpawnLookup, AnAbsoluteNameIsReturnedWithoutTest) {
  EXPECT_EQ(std::string(TestSpawn::FindCommand(cow_String("/no/such/program")).AbsolutePathName().c_str()),
            Library("/no/such/program"));
}

TEST_F(SpawnLookup, ABareNameIsNeverTakenFromTheCurrentDirectory) {
  Tool("tool", 0755);
  ScopedEnvironment env(ScopedEnvironment::e_FromProcess);
  // PATH leads nowhere while the current directory holds the tool, so finding it would prove that
  // the current directory had been searched.
  env.Set("PATH", "/no/such/dir");
  env.SetCurrentDirectory(Library(m_Dir + "/bin"));
  EXPECT_EQ(Raised<uti_NotOnPathException>("tool"), "tool not found in PATH.");
  env.SetCurrentDirectory(Library(m_Dir));
  // A name with a slash is not looked up in PATH but resolved against the current directory.
  EXPECT_EQ(std::string(TestSpawn::FindCommand(cow_String("bin/tool")).AbsolutePathName().c_str()),
            Library(m_Dir + "/bin/tool"));
}

// An environment whose entries are given as the system holds them.
class EntriesProvider : public utl_EnvironmentProvider {
 public:
  // Installs itself on construction and keeps the provider it replaces for the destructor to put
  // back. Such objects must therefore end in the reverse order of their creation.
  explicit EntriesProvider(std::vector<std::string> entries) : m_Entries(std::move(entries)) {
    m_Previous = utl_setEnvironmentProvider(this);
  }
  ~EntriesProvider() override { utl_setEnvironmentProvider(m_Previous); }
  // Single lookups find nothing, so a test that uses this class draws its data from Variables
  // alone.
  std::optional<std::string> Variable(char const*) const override { return std::nullopt; }
  std::vector<std::string> Variables() const override { return m_Entries; }
  std::optional<std::string> CurrentDirectory() const override { return std::nullopt; }
  std::optional<std::string> DriveCurrentDirectory(int) const override { return std::nullopt; }

 private:
  std::vector<std::string> m_Entries;
  utl_EnvironmentProvider const* m_Previous = nullptr;
};

// Writes the map in key order, so two maps can be compared as text whatever order their entries
// were inserted in.
std::string Entries(cow_Map<cow_String, cow_String> const& map) {
  std::string text;
  cow_ConstMapSortedIt<cow_String, cow_String> it(map);
  for (it.First(); !it.IsDone(); it.Next())
    text += std::string(it.CurrentKey().c_str()) + "=" + it.CurrentValue().c_str() + ";";
  return text;
}

TEST_F(SpawnLookup, GetEnvironmentSplitsAtTheFirstEqualsSignAndKeepsTheLastOfAName) {
  // The entries cover a value with an equals sign of its own, a name given twice, a name without
  // an equals sign, which gets an empty value, and an explicitly empty value.
  EntriesProvider env({"name=x=y", "A=1", "NOEQ", "A=2", "EMPTY="});
  EXPECT_EQ(Entries(uti_Spawn::getEnvironment()), "A=2;EMPTY=;NOEQ=;name=x=y;");
}

TEST_F(SpawnLookup, GetEnvironmentReadsTheProcessEnvironmentByDefault) {
  cow_Map<cow_String, cow_String> expected;
  // Builds the expected map straight from the process's own block, with no provider installed by
  // this test.
  for (char** e = environ; *e != nullptr; ++e) {
    std::string const entry(*e);
    std::size_t const equals = entry.find('=');
    expected.Insert(cow_String(entry.substr(0, equals).c_str()), cow_String(entry.substr(equals + 1).c_str()));
  }
  EXPECT_EQ(Entries(uti_Spawn::getEnvironment()), Entries(expected));
}

TEST_F(SpawnLookup, GetEnvironmentReadsTheInstalledEnvironment) {
  {
    // Without the FromProcess argument the environment starts empty, so the one variable set here
    // is the complete result.
    ScopedEnvironment env;
    env.Set("ONLY", "this");
    EXPECT_EQ(Entries(uti_Spawn::getEnvironment()), "ONLY=this;");
  }
  // Set before the scoped environment is made from the process, so that the entry can be expected
  // in it.
  ASSERT_EQ(::setenv("PLINTOR_PROCESS_ONLY", "p", 1), 0);
  cow_Map<cow_String, cow_String> environment;
  {
    ScopedEnvironment env(ScopedEnvironment::e_FromProcess);
    env.Set("PLINTOR_ADDED", "v");
    env.Unset("PATH");
    // The result is stored outside the block, so the checks below run after the scoped environment
    // has ended.
    environment = uti_Spawn::getEnvironment();
  }
  ::unsetenv("PLINTOR_PROCESS_ONLY");
  // Unset hides a variable that the process may well have, while PLINTOR_PROCESS_ONLY still comes
  // through.
  EXPECT_FALSE(environment.IsMember(cow_String("PATH")));
  ASSERT_NE(environment.Lookup(cow_String("PLINTOR_ADDED")), nullptr);
  EXPECT_STREQ(environment.Lookup(cow_String("PLINTOR_ADDED"))->c_str(), "v");
  ASSERT_NE(environment.Lookup(cow_String("PLINTOR_PROCESS_ONLY")), nullptr);
  EXPECT_STREQ(environment.Lookup(cow_String("PLINTOR_PROCESS_ONLY"))->c_str(), "p");
}

TEST_F(SpawnLookup, TracesNameEnvironmentEntriesButNeverTheirValues) {
  // The flags outlast this test, so the old value is kept and put back once the trace has been
  // captured.
  int const previous = typ_DebugFlags::GetDebugFlags("uti");
  ASSERT_TRUE(typ_DebugFlags::SetDebugFlags("uti", 3));
  cow_Map<cow_String, cow_String> environment;
  environment.Insert(cow_String("SECRET"), cow_String("hunter2"));
  // Sends both output streams to one target: the trace then reports handle 2 as redirected on
  // handle 1.
  uti_Redirection redirection(cow_String(">&"), uti_Redirection::Handle("/dev/null"));
  // Capturing begins before the child object exists, so lines traced during its construction are
  // included.
  testing::internal::CaptureStderr();
  {
    TestSpawn child;
    child.Child({"exit", "0"}, redirection, environment);
    child.Reap(0);
  }
  std::string const trace = testing::internal::GetCapturedStderr();
  typ_DebugFlags::SetDebugFlags("uti", previous);
  // The printer folds long lines: a long build path breaks the command line.
  std::string unfolded = trace;
  unfolded.erase(std::remove(unfolded.begin(), unfolded.end(), '\n'), unfolded.end());
  EXPECT_NE(unfolded.find("uti_Spawn - spawning: " + std::string(PLINTOR_TEST_CHILD) + " exit 0"), std::string::npos)
      << trace;
  EXPECT_NE(trace.find("              argument 1: 0"), std::string::npos) << trace;
  // The name of an entry appears in the trace, but its value is replaced by a fixed word.
  EXPECT_NE(trace.find("              env: SECRET=<hidden>"), std::string::npos) << trace;
  EXPECT_NE(trace.find("uti_Spawn: redirecting standard handle 2 on handle 1 to handle "), std::string::npos) << trace;
  // Searches the text with line ends removed, so a value broken across two lines would be found
  // too.
  EXPECT_EQ(unfolded.find("hunter2"), std::string::npos) << trace;
}

}  // namespace
