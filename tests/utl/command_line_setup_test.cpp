/*
 * Checks how the command line is set up from an arguments file and how utl_JobFileName builds a
 * path from options and the environment. The file tests write words into a temporary directory,
 * run the setup with the error stream captured, and compare the message and the store. The job
 * name tests fill the store first, because the function reads its options from there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "command_line_test_support.h"
#include "scoped_environment.h"
#include "utl/utl_MissingCmdLineArgException.h"
#include "utl_test_support.h"

namespace {

class CommandLineArgumentsFile : public CommandLineTest {
 protected:
  // Binary mode keeps line ends as given. The unnamed stream closes at the end of its statement,
  // so the text is on disk before the path is returned. A second call replaces the earlier file.
  std::string Write(std::string const& text) {
    std::string const path = m_Dir.Str() + "/args.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Sets the store up from the file and gives what the error stream got.
  static std::string SetUpFrom(std::string const& path, std::vector<std::string> extra = {}) {
    // The option must come directly after the program name to select a file; extra arguments
    // follow the path.
    std::vector<std::string> args{"program", "-clargsfile", path};
    args.insert(args.end(), extra.begin(), extra.end());
    ::testing::internal::CaptureStderr();
    SetUpCommandLine(args);
    return ::testing::internal::GetCapturedStderr();
  }
  static std::vector<std::string> Numbered(int count) {
    std::vector<std::string> words;
    for (int i = 1; i <= count; ++i) words.push_back("w" + std::to_string(i));
    return words;
  }
  static std::string Joined(std::vector<std::string> const& words, char const* separator) {
    std::string out;
    for (std::string const& w : words) out += w + separator;
    return out;
  }

  TempDir m_Dir;
};

std::string const kTooMany =
    "ERROR: There are more than 1024 command line arguments. All arguments beyond\n"
    "argument 1024 will be ignored.\n";

TEST_F(CommandLineArgumentsFile, ReadsWordsOverLinesAndIgnoresLaterArguments) {
  // Blanks, tabs, CR LF and empty lines only separate words. The file's words take the place of
  // everything after the program name.
  EXPECT_EQ(SetUpFrom(Write("  -a\t1\r\n\n   x\n"), {"-b", "2"}), "");
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"program", "-a", "1", "x"}));
  EXPECT_STREQ(Store().ConstGetValue("a").c_str(), "1");
  EXPECT_FALSE(Store().IsMember("b"));
  EXPECT_FALSE(Store().IsMember("clargsfile"));
}

TEST_F(CommandLineArgumentsFile, KeepsTheProgramNameAndAtMost1023Words) {
  struct Case {
    int words;
    int kept;
    // The limit of 1024 includes the program name, so 1023 words fit silently. With 1024 words the
    // last one is dropped and the message appears.
    std::string message;
  } const cases[] = {{0, 0, ""}, {1023, 1023, ""}, {1024, 1023, kTooMany}, {1030, 1023, kTooMany}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.words);
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
    std::vector<std::string> const words = Numbered(c.words);
    // An odd count is written one word per line and an even one with blanks, so both separators
    // are tried.
    EXPECT_EQ(SetUpFrom(Write(Joined(words, c.words % 2 ? "\n" : " "))), c.message);
    std::vector<std::string> expected{"program"};
    expected.insert(expected.end(), words.begin(), words.begin() + c.kept);
    EXPECT_EQ(Arguments(), expected);
  }
}

TEST_F(CommandLineArgumentsFile, KeepsALongWordWhole) {
  std::string const value(5000, 'v');
  std::string const name = "-" + std::string(3000, 'n');
  EXPECT_EQ(SetUpFrom(Write(name + "\n" + value + " tail\n")), "");
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"program", name, value, "tail"}));
  EXPECT_EQ(std::string(Store().ConstGetValue(name.substr(1).c_str()).c_str()), value);
}

TEST_F(CommandLineArgumentsFile, AFileThatCannotBeOpenedLeavesTheStoreEmpty) {
  std::string const missing = m_Dir.Str() + "/no-such-file";
  EXPECT_EQ(SetUpFrom(missing), "ERROR: Unable to open command line arguments file " + missing + "\n");
  EXPECT_EQ(Store().Size(), 0);

  ::testing::internal::CaptureStderr();
  // Without a path the name in the message is empty, and not even the program name is stored.
  SetUpCommandLine({"program", "-clargsfile"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: Unable to open command line arguments file \n");
  EXPECT_EQ(Store().Size(), 0);
}

TEST_F(CommandLineArgumentsFile, OnlyTheFirstArgumentSelectsAFile) {
  std::string const path = Write("-a 1");
  // In a later position the option is an ordinary one with the path as its value. The file does
  // exist, so reading it would show up as an option a.
  SetUpCommandLine({"program", "-x", "-clargsfile", path});
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"program", "-x", "-clargsfile", path}));
  EXPECT_STREQ(Store().ConstGetValue("clargsfile").c_str(), path.c_str());
}

using CommandLineJobFileName = CommandLineTest;

TEST_F(CommandLineJobFileName, JoinsTheJobOrTheAuxiliaryNameWithTheOutputDirectory) {
  // This directory starts with a backslash and is used as it stands: directory, backslash, name
  // and suffix are joined.
  SetUpCommandLine({"program", "-job", "run7", "-outdir", "\\out\\dir"});
  ScopedEnvironment env;
  env.SetCurrentDirectory("\\work");
  EXPECT_STREQ(utl_JobFileName(".log").c_str(), "\\out\\dir\\run7.log");
  env.Set("SUPAUXNAME", "aux");
  EXPECT_STREQ(utl_JobFileName(".log").c_str(), "\\out\\dir\\aux.log");
  // A value that starts with a blank counts as no auxiliary name, so the job name is used again.
  env.Set("SUPAUXNAME", " aux");
  EXPECT_STREQ(utl_JobFileName(".log").c_str(), "\\out\\dir\\run7.log");

  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  SetUpCommandLine({"program", "-job", "run7", "-outdir", "rel"});
  // A relative base directory is not used: the name resolves against the
  // current directory.
  EXPECT_STREQ(utl_JobFileName(".txt").c_str(), "\\work\\run7.txt");
}

TEST_F(CommandLineJobFileName, RaisesForAMissingJobOrOutputDirectory) {
  ScopedEnvironment env;
  env.SetCurrentDirectory("\\work");
  // An auxiliary name replaces the job option, so the last row, which has neither option,
  // complains about outdir only.
  struct Case {
    std::vector<std::string> args;
    char const* auxName;
    char const* missing;
  } const cases[] = {
      {{"program", "-outdir", "o"}, nullptr, "job"},
      {{"program", "-outdir", "o"}, " blank", "job"},
      {{"program", "-job", "j"}, nullptr, "outdir"},
      {{"program"}, "aux", "outdir"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.missing);
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
    SetUpCommandLine(c.args);
    // The variable outlives a row, so rows without a name must remove it.
    if (c.auxName)
      env.Set("SUPAUXNAME", c.auxName);
    else
      env.Unset("SUPAUXNAME");
    try {
      utl_JobFileName(".x");
      ADD_FAILURE() << "nothing raised";
    } catch (utl_MissingCmdLineArgException const& e) {
      EXPECT_EQ(std::string(e.AsString().c_str()), std::string("Command line argument ") + c.missing + " is required.");
    }
  }
}

}  // namespace
