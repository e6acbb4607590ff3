/*
 * Checks how uti_Spawn::Parser splits a command text into program, arguments and redirections of
 * the three standard streams. A table of good texts is compared field by field, with Describe
 * turning a redirection into a short string, and a table of bad ones by the exception text. The
 * fixture counts open descriptors before and after a test, since parsing must not leave a file
 * open, even when it raises. A last test covers the environment map passed beside the text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nex/nex_TextException.h"
#include "open_descriptors.h"
#include "uti/uti_SpawnParser.h"
#include "uti_library_test.h"

namespace {

class SpawnParser : public UtiLibraryTest {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Kept so that Describe can shorten absolute targets and the tables need not depend on where
    // the tests run.
    m_Cwd = cwd;
    m_OpenDescriptors = plintor_CountOpenDescriptors();
  }
  // Compares with the count taken in SetUp, so a handle left open by any parser of the test shows
  // here.
  void TearDown() override { EXPECT_EQ(plintor_CountOpenDescriptors(), m_OpenDescriptors); }

  // A stream's redirection: "" when undefined, "#d" for a descriptor, else
  // "+" when appending and the path in system form, relative to the current
  // directory when inside it.
  std::string Describe(uti_Redirection::Redirector const& r) const {
    if (r.isUndefined()) return "";
    // A descriptor of -1 means that the target is a path. When standard error follows standard
    // output, the result is #1.
    if (r.m_Handle.m_Descriptor != -1) return "#" + std::to_string(r.m_Handle.m_Descriptor);
    std::string path = r.m_Handle.m_Path.c_str();
    for (char& c : path)
      if (c == '\\') c = '/';
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The added slash keeps a directory such as /work2 from counting as inside /work.
    if (path.rfind(m_Cwd + "/", 0) == 0) path.erase(0, m_Cwd.size() + 1);
    return (r.m_Append ? "+" : "") + path;
  }

  std::string m_Cwd;
  int m_OpenDescriptors = 0;
};

std::vector<std::string> Strings(cow_List<cow_String> const& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Length(); ++i) out.push_back(list[i].c_str());
  return out;
}

TEST_F(SpawnParser, WordsQuotesAndRedirectionsGiveProgramArgumentsAndStreams) {
  struct Case {
    char const* text;
    char const* program;
    std::vector<std::string> arguments;
    char const* in;
    char const* out;
    char const* err;
  } const cases[] = {
      {"prog", "prog", {}, "", "", ""},
      {" \tprog\targ1   arg2\t ", "prog", {"arg1", "arg2"}, "", "", ""},
      {"\"my prog\" \"a b\" \"\" c", "my prog", {"a b", "", "c"}, "", "", ""},
      {R"(p "say \"hi\"" "back\\slash" "tab\t and \n kept")", "p", {R"(say "hi")", R"(back\slash)", R"(tab\t and \n kept)"}, "", "", ""},
      {R"(p a\b c:\dir\ \\x)", "p", {R"(a\b)", R"(c:\dir\)", R"(\\x)"}, "", "", ""},
      {R"(p ab"c d"e "x"y"z" "")", "p", {"abc de", "xyz", ""}, "", "", ""},
      {"p $HOME a|b ; *.txt ? `x` 'q r' &", "p", {"$HOME", "a|b", ";", "*.txt", "?", "`x`", "'q", "r'", "&"}, "", "", ""},
      {"p > out", "p", {}, "", "out", ""},
      {"p <in >out 2>>err", "p", {}, "in", "out", "+err"},
      {"p >> log 2> err < /abs/in", "p", {}, "/abs/in", "+log", "err"},
      {"p >&both", "p", {}, "", "both", "#1"},
      {"p >>& both", "p", {}, "", "+both", "#1"},
      {"p >\"my file\" < \"in put\"", "p", {}, "in put", "my file", ""},
      {"p >nul 2> NUL", "p", {}, "", "/dev/null", "/dev/null"},
      {"> out p a", "p", {"a"}, "", "out", ""},
      {"p a >out b", "p", {"a", "b"}, "", "out", ""},
      // Quoted symbols and words that do not begin with a symbol are plain.
      {"p \">\" x \">x\" 2\">\"x 1>x a>b", "p", {">", "x", ">x", "2>x", "1>x", "a>b"}, "", "", ""},
      // The longest symbol a word begins with; the rest is its target.
      {"p 2>&1", "p", {}, "", "", "&1"},
      {"p <<x >>>y", "p", {}, "<x", "+>y", ""},
  };
  for (Case const& c : cases) {
    uti_Spawn::Parser parser{cow_String(c.text)};
    EXPECT_STREQ(parser.m_Command.c_str(), c.program) << c.text;
    EXPECT_EQ(Strings(parser.m_Arguments), c.arguments) << c.text;
    EXPECT_EQ(Describe(parser.m_Redirection.GetRedirector(0)), c.in) << c.text;
    EXPECT_EQ(Describe(parser.m_Redirection.GetRedirector(1)), c.out) << c.text;
    EXPECT_EQ(Describe(parser.m_Redirection.GetRedirector(2)), c.err) << c.text;
    // The constructor that takes just a text sets neither a directory nor an environment.
    EXPECT_TRUE(parser.m_Directory.PathName().IsEmpty()) << c.text;
    EXPECT_EQ(parser.m_Environment.Length(), 0) << c.text;
  }
  // Nothing is opened or created while parsing.
  EXPECT_FALSE(std::filesystem::exists("out"));
  EXPECT_FALSE(std::filesystem::exists("both"));
}

TEST_F(SpawnParser, BadCommandTextsRaiseTheirTexts) {
  // Redirections alone do not make a command, and an empty quoted word is accepted neither as
  // program nor as target. A symbol directly after another symbol is not taken as its target, so <
  // 2> err lacks one. A stream may be redirected once: >> counts as standard output like >, and >&
  // takes standard error as well, so a later 2> is refused.
  struct Case {
    // A cow_String rather than a character pointer, because one text holds a zero byte and has to
    // be given with its length, 5.
    cow_String text;
    char const* raised;
  } const cases[] = {
      {"", "Empty command"},
      {" \t  ", "Empty command"},
      {"> out 2> err", "Empty command"},
      {"\"\" arg", "Empty command"},
      {"p \"abc", "Unterminated quote in command"},
      {R"(p "a\")", "Unterminated quote in command"},
      {"p a\"", "Unterminated quote in command"},
      {cow_String("p a\0b", 5), "Zero byte in command"},
      {"p >", "Redirection arguments must be paired"},
      {"p a 2>>", "Redirection arguments must be paired"},
      {"p > \"\"", "Redirection arguments must be paired"},
      {"p >\"\" x", "Redirection arguments must be paired"},
      {"p < 2> err", "Redirection arguments must be paired"},
      {"p > >out", "Redirection arguments must be paired"},
      {"p >c: 2> err", "Redirection target c: names no file"},
      {"p > a >> b", "Stream stdout has already redirected."},
      {"p >& a 2> b", "Stream stderr has already redirected."},
      {"p < a <b", "Stream stdin has already redirected."},
  };
  for (Case const& c : cases) {
    // Stays in place if the parser raises nothing, so a wrongly accepted text shows as a mismatch.
    std::string raised = "nothing";
    try {
      uti_Spawn::Parser parser(c.text);
    } catch (nex_TextException const& e) {
      raised = e.GetValue().c_str();
    }
    EXPECT_EQ(raised, c.raised) << c.text.c_str();
  }
}

TEST_F(SpawnParser, TheEnvironmentIsTheMapGiven) {
  cow_Map<cow_String, cow_String> env;
  env.Insert("B", "2");
  // The value holds an equals sign and must arrive unsplit, since names and values are passed
  // separately.
  env.Insert("A", "x=y");
  uti_Spawn::Parser parser("/usr/bin/env >out", env);
  EXPECT_EQ(parser.m_Environment.Length(), 2);
  ASSERT_NE(parser.m_Environment.Lookup("A"), nullptr);
  EXPECT_STREQ(parser.m_Environment.Lookup("A")->c_str(), "x=y");
  ASSERT_NE(parser.m_Environment.Lookup("B"), nullptr);
  EXPECT_STREQ(parser.m_Environment.Lookup("B")->c_str(), "2");
  // An empty map means an empty environment; the parser does not fall back to that of the process.
  EXPECT_EQ(uti_Spawn::Parser("p", cow_Map<cow_String, cow_String>()).m_Environment.Length(), 0);
}

}  // namespace
