/*
 * Checks how the program of the default web browser is found, from parsing single strings up to
 * the whole search. Two table tests cover the Exec value of a desktop entry and the program name
 * within a command. The fixture then points the environment at fake programs and files, where
 * plat_defaultWebBrowser tries BROWSER first and then the desktop entry that xdg-settings names,
 * looked up through the data directories.
 */
#include "plat/plat_DefaultBrowser.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plat/plat_Environment.h"
#include "plat_variables_provider.h"
#include "support/fake_programs.h"

namespace {

// program is the expected result, which for plat_desktopEntryExec is the whole Exec value with its
// arguments. An empty string means that nothing usable was found.
struct ParseCase {
  char const* text;
  char const* program;
};

// The first Exec inside the group wins, and blanks around the equals sign are dropped. Escapes are
// resolved: \s gives a space, \t a tab and a doubled backslash a single one.
TEST(DesktopEntryText, ExecOfTheDesktopEntryGroupOnly) {
  ParseCase const cases[] = {
      {"[Desktop Entry]\nName=B\nExec=/usr/bin/b %u\n", "/usr/bin/b %u"},
      {"# c\n[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nExec = right --x\n", "right --x"},
      {"[Desktop Entry]\nExec=first\nExec=second\n", "first"},
      {"[Desktop Entry]\nTryExec=t\nExecX=x\nExec=e\n", "e"},
      {"[Desktop Entry]\r\nExec=crlf %U\r\n", "crlf %U"},
      {"[Desktop Entry]\nExec=a\\sb\\\\c\\td\n", "a b\\c\td"},
      {"Exec=outside\n[Desktop Entry]\nName=x\n", ""},
      {"[Desktop Entry]\nName=x\n[Other]\nExec=y\n", ""},
      {"", ""},
  };
  for (ParseCase const& c : cases) EXPECT_EQ(plat_desktopEntryExec(c.text), c.program) << c.text;
}

// In "b%u%%x%" the field code %u vanishes, %% becomes one percent sign and the lone % at the end
// is dropped, leaving "b%x". Inside quotes a backslash escapes only a quote, backslash, dollar or
// backquote, so the one in "back\slash" stays.
TEST(DesktopEntryText, ProgramIsTheFirstWordWithoutFieldCodes) {
  ParseCase const cases[] = {
      {"firefox %u", "firefox"},
      {"  /usr/bin/b\t--new %U", "/usr/bin/b"},
      {"\"/opt/My Browser/run\" %u", "/opt/My Browser/run"},
      {"\"/opt/q\\\"uote\\\\d\\$x\\`y\" %u", "/opt/q\"uote\\d$x`y"},
      {"\"/opt/back\\slash\"", "/opt/back\\slash"},
      {"b%u%%x%", "b%x"},
      {"\"/opt/unclosed %u", ""},
      {"%u", ""},
      {"", ""},
      {"   ", ""},
  };
  for (ParseCase const& c : cases) EXPECT_EQ(plat_commandProgram(c.text), c.program) << c.text;
}

class DefaultBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.values["PATH"] = fakes.BinDir();
    env.values["HOME"] = fakes.Root() + "/home";
    env.values["XDG_DATA_DIRS"] = fakes.Root() + "/one:" + fakes.Root() + "/two";
  }
  // The output becomes the format of the shell's printf, which turns \n into a line feed, so it
  // must hold no single quote or percent sign. A later call replaces the earlier answer.
  void Names(std::string const& output) const { fakes.AddScript("xdg-settings", "printf '" + output + "'"); }

  FakePrograms fakes;
  // The test's variables, nothing else; PATH leads to the fakes.
  plat_VariablesProvider env;
};

TEST_F(DefaultBrowserTest, BrowserVariableComesFirst) {
  Names("b.desktop\\n");
  fakes.WriteFile("home/.local/share/applications/b.desktop", "[Desktop Entry]\nExec=desktop\n");
  // BROWSER is a list split at colons. Empty entries are skipped and the first other one gives its
  // first word, so "/opt/w3m %s:lynx" yields "/opt/w3m"; with no such entry the desktop entry
  // answers.
  struct {
    char const* browser;
    char const* program;
  } const cases[] = {
      {"lynx", "lynx"}, {"/opt/w3m %s:lynx", "/opt/w3m"}, {"::links:lynx", "links"}, {"", "desktop"}, {":", "desktop"},
  };
  for (auto const& c : cases) {
    env.values["BROWSER"] = c.browser;
    EXPECT_EQ(plat_defaultWebBrowser(), c.program) << c.browser;
  }
}

// The files are added from the lowest rank to the highest, so each new one must win over those
// already there. Setting XDG_DATA_HOME puts its directory in the place of the one under HOME.
TEST_F(DefaultBrowserTest, DesktopEntryIsSearchedInDataDirectoriesInOrder) {
  Names("b.desktop\\n");
  fakes.WriteFile("two/applications/b.desktop", "[Desktop Entry]\nExec=\"/opt/two b\" %u\n");
  EXPECT_EQ(plat_defaultWebBrowser(), "/opt/two b");
  fakes.WriteFile("one/applications/b.desktop", "[Desktop Entry]\nExec=one\n");
  EXPECT_EQ(plat_defaultWebBrowser(), "one");
  fakes.WriteFile("home/.local/share/applications/b.desktop", "[Desktop Entry]\nExec=home\n");
  EXPECT_EQ(plat_defaultWebBrowser(), "home");
  fakes.WriteFile("data/applications/b.desktop", "[Desktop Entry]\nExec=data-home\n");
  env.values["XDG_DATA_HOME"] = fakes.Root() + "/data";
  EXPECT_EQ(plat_defaultWebBrowser(), "data-home");
}

TEST_F(DefaultBrowserTest, DefaultDataDirectoriesWhenUnsetOrEmpty) {
  // b.desktop is nowhere in the system's directories, so only the fake
  // home's entry can answer; an empty XDG_DATA_HOME is not a directory.
  Names("plintor-test-none.desktop\\n");
  fakes.WriteFile("home/.local/share/applications/plintor-test-none.desktop", "[Desktop Entry]\nExec=home\n");
  env.values.erase("XDG_DATA_DIRS");
  env.values["XDG_DATA_HOME"] = "";
  EXPECT_EQ(plat_defaultWebBrowser(), "home");
}

TEST_F(DefaultBrowserTest, NoBrowserWithoutAUsableAnswer) {
  fakes.WriteFile("one/applications/b.desktop", "[Desktop Entry]\nExec=one\n");
  // Lies one level above applications, where "../b.desktop" would lead if the name were followed
  // as a path.
  fakes.WriteFile("one/b.desktop", "[Desktop Entry]\nExec=escaped\n");
  char const* const answers[] = {"", "\\n", "b", "../b.desktop", "applications/../b.desktop", ".desktop",
                                 "missing.desktop\\n"};
  for (char const* answer : answers) {
    Names(answer);
    EXPECT_EQ(plat_defaultWebBrowser(), "") << answer;
  }
  // The name is good and its entry exists, but the exit code 2 makes the answer void.
  fakes.AddScript("xdg-settings", "echo b.desktop; exit 2");
  EXPECT_EQ(plat_defaultWebBrowser(), "");
  env.values["PATH"] = fakes.Root() + "/nowhere";
  EXPECT_EQ(plat_defaultWebBrowser(), "");
}

}  // namespace
