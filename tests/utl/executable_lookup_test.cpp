/*
 * Checks how programs and data files are found through search path variables, how the shell
 * commands are chosen, and how the driver name is derived. The path searches run on small trees of
 * files in a temporary directory, with the variable SEARCH set in a scoped environment, so each
 * expected path is known exactly. Other tests compare with the machine itself, through the shell's
 * own lookup or direct access checks, and accept that a program may be absent. A failed path
 * search gives an empty string, whereas a missing shell command or driver name raises an
 * exception.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "nex/nex_TextException.h"
#include "scoped_environment.h"
#include "utl/utl_PathFinder.h"
#include "utl/utl_ProgramNames.h"
#include "utl_test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Str(cow_String const& s) { return s.c_str(); }

// Writes the file before setting its permissions, because a mode without write access could stop
// the stream from opening it.
void Touch(fs::path const& file, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
  fs::permissions(file, perms);
}

std::string Lookup(std::string const& name, bool mustBeReadable = false) {
  return Str(utl_PathFinder::getPath("SEARCH", name.c_str(), mustBeReadable, false, false));
}

class PathFinder : public ::testing::Test {
 protected:
  TempDir dir;
  ScopedEnvironment env{ScopedEnvironment::e_FromProcess};
  std::string D(char const* sub) const { return (dir.Path() / sub).string(); }
};

TEST_F(PathFinder, FindsTheNameInTheFirstEntryThatHoldsIt) {
  Touch(dir.Path() / "b" / "tool");
  // The directory a does not exist yet, so the search moves on to b. Once a/tool exists the
  // earlier entry wins, and its trailing slash is not doubled.
  env.Set("SEARCH", D("a") + "/:" + D("b"));
  EXPECT_EQ(Lookup("tool"), D("b") + "/tool");
  // An entry ending with a backslash gets no further separator.
  env.Set("SEARCH", D("a") + "\\:" + D("b"));
  EXPECT_EQ(Lookup("tool"), D("b") + "/tool");
  Touch(dir.Path() / "a" / "tool");
  env.Set("SEARCH", D("a") + "/:" + D("b"));
  EXPECT_EQ(Lookup("tool"), D("a") + "/tool");
  EXPECT_EQ(Lookup("missing"), "");
  EXPECT_EQ(Lookup(""), "");
}

TEST_F(PathFinder, ANameStartingWithASlashIsJoinedAsItStands) {
  Touch(dir.Path() / "b" / "tool");
  env.Set("SEARCH", D("a") + ":" + D("b"));
  // The entry has no trailing slash and the name brings its own, so the result holds exactly one.
  EXPECT_EQ(Lookup("/tool"), D("b") + "/tool");
}

TEST_F(PathFinder, EmptyEntriesAreSkippedAndSubDirectoriesJoined) {
  Touch(dir.Path() / "b" / "lib" / "data.txt");
  ScopedWorkingDirectory cwd(dir.Path() / "b" / "lib");
  // Two empty entries come before b and one after it.
  env.Set("SEARCH", "::" + D("b") + ":");
  // An empty entry is not the working directory, which holds the name.
  EXPECT_EQ(Lookup("data.txt"), "");
  EXPECT_EQ(Str(utl_PathFinder::getSubDirPath("SEARCH", "lib", "data.txt", true, false, false)), D("b") + "/lib/data.txt");
  // A relative entry is taken from the working directory.
  env.Set("SEARCH", ".");
  EXPECT_EQ(Lookup("data.txt"), "./data.txt");
}

TEST_F(PathFinder, AnUnsetOrEmptyVariableFindsNothing) {
  Touch(dir.Path() / "tool");
  env.Unset("SEARCH");
  EXPECT_EQ(Lookup("tool"), "");
  env.Set("SEARCH", "");
  EXPECT_EQ(Lookup("tool"), "");
  // Joining an empty name onto a path leaves a trailing slash, so the expected result adds only
  // the file name.
  env.Set("SEARCH", D(""));
  EXPECT_EQ(Lookup("tool"), D("") + "tool");
}

TEST_F(PathFinder, TryExeAndKeepNameHaveNoEffect) {
  Touch(dir.Path() / "tool.exe");
  env.Set("SEARCH", dir.Str());
  EXPECT_EQ(Str(utl_PathFinder::getPath("SEARCH", "tool", false, true, false)), "");
  EXPECT_EQ(Str(utl_PathFinder::getPath("SEARCH", "tool", false, true, true)), "");
  EXPECT_EQ(Str(utl_PathFinder::getPath("SEARCH", "tool.exe", false, true, true)), dir.Str() + "/tool.exe");
}

// Root reads every file, so the unreadable case runs as nobody in a child.
TEST_F(PathFinder, AnUnreadableFileEndsTheSearch) {
  // The child may run under another user id, which needs access to the temporary directory and to
  // both subdirectories. Only the mode of a/tool then decides whether the file can be read.
  fs::permissions(dir.Path(), fs::perms::all, fs::perm_options::add);
  Touch(dir.Path() / "a" / "tool", fs::perms::none);
  Touch(dir.Path() / "b" / "tool", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.Path() / "a", fs::perms::all);
  fs::permissions(dir.Path() / "b", fs::perms::all);
  env.Set("SEARCH", D("a") + ":" + D("b"));
  // The ids are dropped in a child, so the test process keeps its own rights for the later tests
  // and for removing the files.
  pid_t const child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, since a process that has given up root can no longer change
    // it. Exit code 10 marks a failure to switch.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    int status = 0;
    // The two results go into separate bits, so the exit code tells which one was wrong. Leaving
    // through _exit keeps the child from running the rest of the test program.
    if (Lookup("tool", true) != "") status |= 1;
    if (Lookup("tool", false) != D("a") + "/tool") status |= 2;
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the unreadable file did not end the search; 2: it was not found";
}

TEST(ExecutableLookup, AgreesWithTheShellForProgramsOnThePath) {
  int compared = 0;
  for (char const* name : {"ls", "cat", "sort", "env", "python3", "cmake", "gzip", "install", "nonexistent-program-29"}) {
    std::optional<std::string> const shell = CommandLine(std::string("command -v ") + name);
    std::string const found = Str(utl_PathFinder::getPath("PATH", name, false, false, false));
    // A program the shell cannot find must give an empty result here too.
    EXPECT_EQ(found, shell.value_or("")) << name;
    compared += shell.has_value();
  }
  // Guards against passing with nothing compared on a machine that has hardly any of these
  // programs.
  EXPECT_GE(compared, 3);
}

TEST(ShellCommands, SecureShellIsUsrBinSshOrAnError) {
  if (access("/usr/bin/ssh", X_OK) == 0) {
    EXPECT_EQ(Str(secureShellCommand()), "/usr/bin/ssh");
  } else {
    try {
      secureShellCommand();
      ADD_FAILURE() << "no error";
    } catch (nex_TextException const& e) {
      EXPECT_STREQ(e.AsString().c_str(), "Cannot find secure shell command");
    }
  }
  EXPECT_EQ(Str(utl_getPlatform()), "linux86_64");
}

// Only the four absolute directories are searched: a program planted under
// usr/bsd of the working directory is never chosen.
TEST(ShellCommands, RemoteShellComesFromAbsoluteDirectoriesOnly) {
  TempDir dir;
  for (char const* sub : {"usr/bin", "usr/bsd", "usr/net", "usr/ucb"})
    for (char const* name : {"remsh", "rsh"}) Touch(dir.Path() / sub / name, fs::perms::owner_all);
  ScopedWorkingDirectory cwd(dir.Path());
  std::string expected;
  // The name is the outer loop, so remsh in the last directory still comes before rsh in the
  // first. The regular file check is needed because access with X_OK also succeeds on directories.
  for (char const* name : {"remsh", "rsh"})
    for (char const* d : {"/usr/bin", "/usr/bsd", "/usr/net", "/usr/ucb"}) {
      std::string const path = std::string(d) + "/" + name;
      if (expected.empty() && access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path)) expected = path;
    }
  try {
    EXPECT_EQ(Str(remoteShellCommand()), expected);
  } catch (nex_TextException const& e) {
    // An exception is right only when the search above found no candidate either.
    EXPECT_EQ(expected, "");
    EXPECT_STREQ(e.AsString().c_str(), "Cannot find remote shell command");
  }
}

TEST(DriverName, FromTheCommandVariable) {
  ScopedEnvironment env;
  // A program called launcher takes its name from the directory above bin, so
  // /opt/fnm/bin/launcher gives fnm. Other programs use their own file name less the last
  // extension, so launcher.sh.exe gives launcher.sh. Both kinds of separator are accepted.
  struct Case {
    char const* command;
    char const* want;
  } const cases[] = {
      {"C:\\fnm\\bin\\launcher.exe", "fnm"}, {"/opt/fnm/bin/launcher.exe", "fnm"}, {"/opt/fnm/bin/launcher", "fnm"},
      {"/opt/fnm/bin/other.exe", "other"},   {"D:\\tools\\FNMzelK.exe", "FNMzelK"}, {"launcher.sh.exe", "launcher.sh"},
  };
  for (Case const& c : cases) {
    env.Set("FNR_COMMAND", c.command);
    EXPECT_EQ(Str(utl_getDriverName()), c.want) << c.command;
  }
  env.Unset("FNR_COMMAND");
  try {
    utl_getDriverName();
    ADD_FAILURE() << "no error";
  } catch (nex_TextException const& e) {
    EXPECT_STREQ(e.AsString().c_str(), "Failed to determine driver name");
  }
}

}  // namespace
