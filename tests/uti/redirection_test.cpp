/*
 * Exercises the object that maps redirection symbols and targets to the three standard streams.
 * Redirect, the pipe calls and the constructors record a handle for each stream, holding a
 * descriptor or a path, and OpenTargets later turns paths into open descriptors. The tests check
 * that recorded state, the texts and error numbers of refused requests, and the file contents
 * compared with what the shell leaves. Streams are numbered as usual: 0 input, 1 output, 2 error.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "descriptor_checked_test.h"
#include "fresh_thread.h"
#include "library_path.h"
#include "nex/nex_TextException.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_Redirection.h"

namespace {

class Redirection : public DescriptorCheckedTest {
 protected:
  // Runs the action and returns the exception's text, or an empty string when nothing was raised.
  // The parameter is a plain function pointer, so only lambdas without captures fit; that is why r
  // is passed in.
  static std::string Raised(void (*f)(uti_Redirection&), uti_Redirection& r) {
    try {
      f(r);
    } catch (nex_TextException const& e) {
      return e.GetValue().c_str();
    }
    return "";
  }
};

TEST_F(Redirection, HandlesFromNamesAreAbsoluteAndNulIsTheNullDevice) {
  char cwd[4096];
  // Relative names are expected to be resolved against the current directory, so the expected
  // paths are built from it.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  struct Case {
    uti_Redirection::Handle handle;
    int descriptor;
    std::string path;
  } const cases[] = {
      {uti_Redirection::Handle(), -1, ""},
      {uti_Redirection::Handle(5), 5, ""},
      {uti_Redirection::Handle("rel.txt"), -1, std::string(cwd) + "/rel.txt"},
      {uti_Redirection::Handle(cow_String("/abs/x")), -1, "/abs/x"},
      {uti_Redirection::Handle("NuL"), -1, "/dev/null"},
      {uti_Redirection::Handle(cow_String("nul")), -1, "/dev/null"},
      {uti_Redirection::Handle("nul.txt"), -1, std::string(cwd) + "/nul.txt"},
      {uti_Redirection::Handle(uti_Redirection::NullDevice()), -1, "/dev/null"},
  };
  // A handle made from a name has descriptor -1 until it is opened. The name "nul" is matched
  // whole and in any case, so "NuL" gives the null device while "nul.txt" is an ordinary relative
  // file.
  for (Case const& c : cases) {
    EXPECT_EQ(c.handle.m_Descriptor, c.descriptor) << c.path;
    EXPECT_EQ(SystemForm(c.handle.m_Path.c_str()), c.path);
  }
}

TEST_F(Redirection, OnlyTheSevenSymbolsAreSymbols) {
  for (char const* s : {"<", ">", "2>", ">>", "2>>", ">&", ">>&"}) EXPECT_TRUE(uti_Redirection::IsSymbol(s)) << s;
  // The match is exact: "> " fails for its trailing blank, and "2>&1" is not accepted although the
  // shell knows it.
  for (char const* s : {"2>&1", "1>", "", "<<", "&>", "> "}) EXPECT_FALSE(uti_Redirection::IsSymbol(s)) << s;
}

TEST_F(Redirection, EachThreadGetsItsTableOnFirstUseAndAgainAfterFinalising) {
  using Table = uti_Redirection::SymbolTable;
  RunOnFreshThread([] {
    EXPECT_EQ(Table::Finalize(), 0);  // no table before first use
    EXPECT_TRUE(uti_Redirection::IsSymbol(">>&"));
    EXPECT_EQ(Table::Instance().Map().Length(), 7);
    EXPECT_EQ(Table::Finalize(), 1);
    // A lookup after finalising has to build the table anew.
    EXPECT_TRUE(uti_Redirection::IsSymbol("2>>"));
  });
}

TEST_F(Redirection, ConflictsAndBadInputRaiseTheirTexts) {
  struct Case {
    char const* name;
    void (*f)(uti_Redirection&);
    char const* text;
  } const cases[] = {
      {"twice", [](uti_Redirection& r) { r.Redirect(">", "a"), r.Redirect(">>", "b"); },
       "Stream stdout has already redirected."},
      {"both then 2>", [](uti_Redirection& r) { r.Redirect(">&", "a"), r.Redirect("2>", "b"); },
       "Stream stderr has already redirected."},
      {"2> then both", [](uti_Redirection& r) { r.Redirect("2>", "a"), r.Redirect(">>&", "b"); },
       "Stream stderr has already redirected."},
      {"unknown", [](uti_Redirection& r) { r.Redirect("2>&1", "a"); }, "Unrecognized redirector symbol"},
  };
  for (Case const& c : cases) {
    uti_Redirection r;
    EXPECT_EQ(Raised(c.f, r), c.text) << c.name;
  }
  // A refused request must leave the earlier one in force: after ">&" stream 1 is still defined,
  // and stream 2 still refers to descriptor 1 rather than to "b".
  uti_Redirection r;
  try {
    r.Redirect(">&", "a");
    r.Redirect("2>", "b");
  } catch (nex_TextException const&) {
  }
  EXPECT_FALSE(r.GetRedirector(1).isUndefined());
  EXPECT_EQ(r.GetRedirector(2).m_Handle.m_Descriptor, 1);
}

TEST_F(Redirection, ListsAreCheckedForCountAndPairing) {
  // Builds a redirection from the first n words and reports the exception's text, or whether at
  // least one stream was defined. With 8 words the fourth pair would also redirect stdout twice,
  // so the expected text shows that the count is checked before the pairs are applied.
  auto text = [](int n) {
    cow_List<cow_String> words;
    char const* pairs[] = {">", "a", "2>", "b", "<", "c", ">", "d"};
    for (int i = 0; i < n; ++i) words.Append(pairs[i]);
    try {
      uti_Redirection r(words);
      for (int s = 0; s < 3; ++s)
        if (!r.GetRedirector(s).isUndefined()) return std::string("defined");
      return std::string("undefined");
    } catch (nex_TextException const& e) {
      return std::string(e.GetValue().c_str());
    }
  };
  EXPECT_EQ(text(8), "Two many redirection arguments");
  EXPECT_EQ(text(3), "Redirection arguments must be paired");
  EXPECT_EQ(text(0), "undefined");
  EXPECT_EQ(text(6), "defined");
}

TEST_F(Redirection, NullifyFillsOnlyUndefinedStreams) {
  uti_Redirection r(">", File("out").c_str());
  // Only stdout was given, so it keeps its file while the other two go to the null device.
  r.Nullify();
  EXPECT_EQ(SystemForm(r.GetRedirector(1).m_Handle.m_Path.c_str()), File("out"));
  EXPECT_EQ(SystemForm(r.GetRedirector(0).m_Handle.m_Path.c_str()), "/dev/null");
  EXPECT_EQ(SystemForm(r.GetRedirector(2).m_Handle.m_Path.c_str()), "/dev/null");
}

TEST_F(Redirection, BadDescriptorAndMissingInputRaiseIOErrors) {
  auto raised = [](auto f) {
    try {
      f();
    } catch (uti_IOErrorException const& e) {
      return std::string(e.GetFunction().c_str()) + " " + std::to_string(e.GetErrorNo());
    }
    return std::string("nothing");
  };
  uti_Redirection r;
  // The number is assumed not to be an open descriptor, so fstat fails with errno 9, EBADF. The
  // bad handle must be rejected before it is stored, hence the stream is still undefined
  // afterwards.
  EXPECT_EQ(raised([&] { r.Redirect("<", uti_Redirection::Handle(987654)); }), "fstat 9");
  EXPECT_TRUE(r.GetRedirector(0).isUndefined());
  r.Redirect("<", File("missing").c_str());
  r.Redirect(">", File("out").c_str());
  // Error 2 is ENOENT. The failed open of the input must not leave an output file behind.
  EXPECT_EQ(raised([&] { r.OpenTargets(); }), "open 2");
  EXPECT_FALSE(std::filesystem::exists(File("out")));
}

TEST_F(Redirection, PipesGiveTheChildOneEndAndRefuseATakenStream) {
  {
    uti_Redirection r;
    // The call returns the caller's end of the pipe and records the other end as the child's
    // stream. For stdout the caller reads; for stdin it writes.
    int const out = r.PipeStdout();
    int const in = r.PipeStdin();
    int const childOut = r.GetRedirector(1).m_Handle.m_Descriptor;
    int const childIn = r.GetRedirector(0).m_Handle.m_Descriptor;
    ASSERT_EQ(write(childOut, "x", 1), 1);
    char c = 0;
    ASSERT_EQ(read(out, &c, 1), 1);
    EXPECT_EQ(c, 'x');
    ASSERT_EQ(write(in, "y", 1), 1);
    ASSERT_EQ(read(childIn, &c, 1), 1);
    EXPECT_EQ(c, 'y');
    // The caller's ends must be close-on-exec, or a started program would inherit them and a
    // reader might never see end of file.
    for (int fd : {out, in}) EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    // The returned ends belong to the caller and are closed here; the child's ends are left to r.
    close(out);
    close(in);
  }
  uti_Redirection r(">", File("out").c_str(), "<", File("in").c_str());
  EXPECT_EQ(Raised([](uti_Redirection& x) { x.PipeStdout(); }, r), "Stream stdout has already redirected.");
  EXPECT_EQ(Raised([](uti_Redirection& x) { x.PipeStdin(); }, r), "Stream stdin has already redirected.");
}

TEST_F(Redirection, DestructorLeavesStandardDescriptorsOpen) {
  { uti_Redirection r("<", uti_Redirection::Handle(0), ">", uti_Redirection::Handle(1), "2>", uti_Redirection::Handle(2)); }
  // fcntl returns -1 for a closed descriptor, so this shows that destroying r did not close the
  // standard ones it was given.
  for (int fd = 0; fd < 3; ++fd) EXPECT_NE(fcntl(fd, F_GETFD), -1) << fd;
}

// Each symbol opens its file as the shell's corresponding form does.
TEST_F(Redirection, OpenedTargetsLeaveTheFilesTheShellLeaves) {
  struct Case {
    char const* symbol;
    // F marks where the file name goes. Forms without it get " F" appended below, so ">" becomes
    // "> F" and then the path replaces the letter.
    char const* shell;
  } const cases[] = {{">", ">"}, {">>", ">>"}, {">&", "> F 2>&1"}, {">>&", ">> F 2>&1"}};
  for (Case const& c : cases) {
    std::string const ours = File("ours"), theirs = File("theirs");
    // Both files start with the same line, so truncating and appending give different results:
    // "new" alone for ">", "old" then "new" for ">>".
    for (std::string const& f : {ours, theirs}) std::ofstream(f) << "old\n";
    {
      uti_Redirection r(c.symbol, ours.c_str());
      r.OpenTargets();
      int const fd = r.GetRedirector(1).m_Handle.m_Descriptor;
      ASSERT_GT(fd, 2);
      // With an ampersand symbol stderr refers to descriptor 1, not to the number of the opened
      // file; otherwise it stays at -1.
      EXPECT_EQ(r.GetRedirector(2).m_Handle.m_Descriptor, std::string(c.symbol).find('&') != std::string::npos ? 1 : -1);
      ASSERT_EQ(write(fd, "new\n", 4), 4);
    }
    std::string shell = c.shell;
    if (shell.find('F') == std::string::npos) shell += " F";
    shell.replace(shell.find('F'), 1, theirs);
    ASSERT_EQ(std::system(("echo new " + shell).c_str()), 0);
    EXPECT_EQ(Read(ours), Read(theirs)) << c.symbol;
  }
}

}  // namespace
