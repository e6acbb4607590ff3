#include "uti/uti_WebBrowser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/fake_programs.h"
#include "support/scoped_environment.h"
#include "uti/UTI_Plintor.h"
#include "uti/uti_initialize.h"

namespace {

using Record = FakePrograms::Record;

// A browser whose program is given, to test the search's naming; it can
// also ask the class's own desktop query.
class NamedBrowser : public uti_WebBrowser {
 public:
  explicit NamedBrowser(std::string program) : m_Program(std::move(program)) { FindBrowser(); }
  ~NamedBrowser() override = default;
  cow_String DesktopDefault() { return uti_WebBrowser::WindowsDefaultBrowser(); }

 protected:
  cow_String WindowsDefaultBrowser() override { return m_Program.c_str(); }

 private:
  std::string m_Program;
};

// Fakes first on the library's PATH: the desktop names fake-browser.desktop,
// whose program fakebrowser logs its arguments, as xdg-open does. Pages go
// under tmp/ of the fakes. The library is started for each test, so each
// test begins without an instance.
class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("PATH", fakes.BinDir() + ":/usr/bin:/bin");
    env.Set("XDG_DATA_HOME", fakes.Root() + "/data");
    env.Set("XDG_DATA_DIRS", fakes.Root() + "/none");
    env.Set("TMPDIR", Directory("tmp"));
    fakes.AddLogger("fakebrowser");
    fakes.AddLogger("xdg-open");
    fakes.AddScript("xdg-settings", "echo fake-browser.desktop");
    fakes.WriteFile("data/applications/fake-browser.desktop", "[Desktop Entry]\nExec=fakebrowser %u\n");
    UTI_Plintor_initialize(m_Counter);
  }
  void TearDown() override { UTI_Plintor_finalize(m_Counter); }

  // The last uti_finalize deletes the instance; the next Instance() makes a
  // new one.
  void Restart() {
    UTI_Plintor_finalize(m_Counter);
    UTI_Plintor_initialize(m_Counter);
  }

  std::string Directory(std::string const& relative) const {
    std::string const path = fakes.Root() + "/" + relative;
    std::filesystem::create_directories(path);
    return path;
  }

  // The next record in the log; a failure when none comes.
  Record Next() {
    std::vector<Record> const records = fakes.WaitForRecords(m_Seen + 1);
    if (records.size() <= m_Seen) {
      ADD_FAILURE() << "no program started";
      return Record{};
    }
    return records[m_Seen++];
  }
  std::size_t RecordCount() const { return fakes.Records().size(); }

  // Shows a URL once through the browser, so that later displays may go to
  // the desktop whichever test runs first.
  void ShowFirstURL() {
    ASSERT_TRUE(uti_WebBrowser::Instance().OpenWithURL("http://first/"));
    EXPECT_EQ(Next().program, "fakebrowser");
  }

  // The page the desktop was asked to open for a file URL with a fragment,
  // in the system's form.
  std::string RedirectPageFor(std::string const& url) {
    EXPECT_TRUE(uti_WebBrowser::Instance().DisplayURL(url.c_str(), true)) << url;
    Record const record = Next();
    EXPECT_EQ(record.program, "xdg-open");
    if (record.args.size() != 1 || record.args[0].rfind("file://", 0) != 0) {
      ADD_FAILURE() << "not a file URL";
      return std::string();
    }
    return record.args[0].substr(7);
  }

  FakePrograms fakes;
  ScopedEnvironment env;
  int m_Counter = 0;
  std::size_t m_Seen = 0;
};

TEST_F(WebBrowserTest, KindFollowsTheProgramNameInLowerCase) {
  struct {
    char const* program;
    char const* name;
  } const cases[] = {
      {"C:\\Program Files\\Mozilla Firefox\\firefox.exe", "Firefox"},
      {"C:\\Program Files\\mozilla.org\\mozilla.exe", "Mozilla"},
      {"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", "Internet Explorer"},
      {"/usr/bin/Netscape", "Netscape"},
      {"/usr/lib/mozilla-firefox", "Mozilla"},  // "moz" is tested before "firefox"
      {"/usr/bin/iexplore-netscape", "Internet Explorer"},
      {"/opt/firefox/chromium", "Custom"},  // only the last name counts
      {"/usr/bin/chromium", "Custom"},
  };
  for (auto const& c : cases) {
    NamedBrowser browser(c.program);
    EXPECT_EQ(std::string(browser.BrowserName().c_str()), c.name) << c.program;
    EXPECT_TRUE(browser.BrowserFound());
    EXPECT_EQ(std::string(browser.GetErrorMessage().c_str()), "");
  }
}

TEST_F(WebBrowserTest, NoBrowserIsUnknownAndShowsNothing) {
  // The working directory's name does not pass for a browser's.
  env.SetCurrentDirectory("\\home\\firefox");
  NamedBrowser none("");
  EXPECT_EQ(std::string(none.BrowserName().c_str()), "Unknown");
  EXPECT_FALSE(none.BrowserFound());
  EXPECT_EQ(std::string(none.GetErrorMessage().c_str()),
            "Your default web browser could not detected!\n"
            "\nPlease contact your system administrator for further assistance.\n");
  EXPECT_FALSE(none.OpenWithURL("http://a/"));
  EXPECT_FALSE(none.DisplayURL("http://a/", true));

  NamedBrowser real(fakes.BinDir() + "/fakebrowser");
  ASSERT_TRUE(real.OpenWithURL("http://after/"));
  EXPECT_EQ(Next().args, std::vector<std::string>{"http://after/"});
  EXPECT_EQ(RecordCount(), 1u);
}

TEST_F(WebBrowserTest, InstanceSearchesTheDesktopOncePerLife) {
  uti_WebBrowser& browser = uti_WebBrowser::Instance();
  EXPECT_TRUE(browser.BrowserFound());
  EXPECT_EQ(std::string(browser.BrowserName().c_str()), "Custom");
  EXPECT_EQ(std::string(NamedBrowser("").DesktopDefault().c_str()), fakes.BinDir() + "/fakebrowser");

  env.Set("BROWSER", "/opt/mozilla/run-mozilla %s:other");
  EXPECT_EQ(&uti_WebBrowser::Instance(), &browser);
  EXPECT_EQ(std::string(uti_WebBrowser::Instance().BrowserName().c_str()), "Custom");
  Restart();
  EXPECT_EQ(std::string(uti_WebBrowser::Instance().BrowserName().c_str()), "Mozilla");
  EXPECT_EQ(std::string(NamedBrowser("").DesktopDefault().c_str()), "/opt/mozilla/run-mozilla");

  env.Set("BROWSER", "fakebrowser");
  EXPECT_EQ(std::string(NamedBrowser("").DesktopDefault().c_str()), fakes.BinDir() + "/fakebrowser");
  env.Set("BROWSER", "not-on-the-path");
  EXPECT_EQ(std::string(NamedBrowser("").DesktopDefault().c_str()), "");

  env.Unset("BROWSER");
  fakes.AddScript("xdg-settings", "exit 1");
  Restart();
  EXPECT_FALSE(uti_WebBrowser::Instance().BrowserFound());
  EXPECT_EQ(std::string(uti_WebBrowser::Instance().BrowserName().c_str()), "Unknown");
}

// The display flag is only ever set, so the first display is checked in a
// child process of its own: this test's program, run with the filter below.
TEST_F(WebBrowserTest, FirstDisplayStartsTheBrowserEvenWithTheShellFlag) {
  if (std::getenv("PLINTOR_FIRST_DISPLAY_CHILD") != nullptr) {
    uti_WebBrowser& browser = uti_WebBrowser::Instance();
    ASSERT_TRUE(browser.DisplayURL("http://one/", true));
    Record const first = Next();
    EXPECT_EQ(first.program, "fakebrowser");
    EXPECT_EQ(first.args, std::vector<std::string>{"http://one/"});
    ASSERT_TRUE(browser.DisplayURL("http://two/", true));
    Record const second = Next();
    EXPECT_EQ(second.program, "xdg-open");
    EXPECT_EQ(second.args, std::vector<std::string>{"http://two/"});
    ASSERT_TRUE(browser.DisplayURL("http://three/", false));
    EXPECT_EQ(Next().program, "fakebrowser");
    return;
  }
  char self[4096];
  ssize_t const n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  std::optional<std::string> const out = plintor_CommandOutput(
      std::string("PLINTOR_FIRST_DISPLAY_CHILD=1 '") + self +
      "' --gtest_filter=WebBrowserTest.FirstDisplayStartsTheBrowserEvenWithTheShellFlag 2>&1");
  ASSERT_TRUE(out.has_value()) << "the child failed";
  EXPECT_NE(out->find("[  PASSED  ] 1 test"), std::string::npos) << *out;
}

TEST_F(WebBrowserTest, UrlArrivesAsOneArgumentBothWays) {
  ShowFirstURL();
  char const* const urls[] = {"http://a/b c  d", "http://a/\"q\" 'x' $HOME;|&", "file:///doc/index.html"};
  for (char const* url : urls) {
    ASSERT_TRUE(uti_WebBrowser::Instance().OpenWithURL(url));
    Record const direct = Next();
    EXPECT_EQ(direct.program, "fakebrowser");
    EXPECT_EQ(direct.args, std::vector<std::string>{url});
    ASSERT_TRUE(uti_WebBrowser::Instance().DisplayURL(url, true));
    Record const shell = Next();
    EXPECT_EQ(shell.program, "xdg-open");
    EXPECT_EQ(shell.args, std::vector<std::string>{url});
  }
  // A file URL without a fragment needs no page.
  EXPECT_TRUE(std::filesystem::is_empty(fakes.Root() + "/tmp"));
}

TEST_F(WebBrowserTest, OptionsAndControlCharactersAreRefused) {
  ShowFirstURL();
  char const* const urls[] = {"-x", "--new-window", "http://a/\nb", "http://a/\tb", "http://a/\rb", "http://a/\x7f",
                              "file:///a#\x1b"};
  for (char const* url : urls) {
    EXPECT_FALSE(uti_WebBrowser::Instance().OpenWithURL(url)) << url;
    EXPECT_FALSE(uti_WebBrowser::Instance().DisplayURL(url, true)) << url;
  }
  ASSERT_TRUE(uti_WebBrowser::Instance().OpenWithURL("http://after/-x"));
  EXPECT_EQ(Next().args, std::vector<std::string>{"http://after/-x"});
  EXPECT_EQ(RecordCount(), 2u);
}

TEST_F(WebBrowserTest, HttpCountsAsShownForTheOldBrowserKinds) {
  ShowFirstURL();
  struct {
    char const* program;
    bool http;
  } const kinds[] = {
      {"/nonexistent/netscape", true}, {"/nonexistent/mozilla", true},   {"/nonexistent/firefox", true},
      {"/nonexistent/iexplore", false}, {"/nonexistent/chromium", false},
  };
  // Without xdg-open on the path the desktop cannot be asked either.
  env.Set("PATH", Directory("empty"));
  for (auto const& kind : kinds) {
    NamedBrowser browser(kind.program);
    for (bool shell : {false, true}) {
      EXPECT_EQ(browser.DisplayURL("http://a/", shell), kind.http) << kind.program << shell;
      EXPECT_EQ(browser.DisplayURL("https://a/", shell), kind.http) << kind.program << shell;
      EXPECT_FALSE(browser.DisplayURL("ftp://a/", shell)) << kind.program << shell;
      EXPECT_FALSE(browser.DisplayURL("file:///a#b", shell)) << kind.program << shell;
      // A refused URL stays refused, http or not.
      EXPECT_FALSE(browser.DisplayURL("http://a/\nb", shell)) << kind.program << shell;
    }
  }
}

// The URL as the page holds it once its attributes are read: quotes, angle
// brackets, backslashes, blanks and control characters percent-encoded.
std::string PercentEncoded(std::string const& url) {
  std::string out;
  char buffer[4];
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\') {
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Every start tag of the page with its attributes, and any text or
// comment, one a line, as Python's HTML parser reads them.
std::string ParsedPage(FakePrograms const& fakes, std::string const& page) {
  std::string const script = fakes.WriteFile("parse_page.py",
                                             "import sys, html.parser\n"
                                             "class P(html.parser.HTMLParser):\n"
                                             "    def handle_starttag(self, tag, attrs):\n"
                                             "        print(tag, *[k + '=' + v for k, v in attrs])\n"
                                             "    def handle_data(self, data):\n"
                                             "        print('data', data)\n"
                                             "    def handle_comment(self, data):\n"
                                             "        print('comment', data)\n"
                                             "p = P(convert_charrefs=True)\n"
                                             "p.feed(open(sys.argv[1], encoding='latin-1').read())\n"
                                             "p.close()\n");
  return plintor_CommandOutput("python3 '" + script + "' '" + page + "'").value_or("python3 failed");
}

TEST_F(WebBrowserTest, FileUrlWithFragmentGoesThroughAPrivateRedirectPage) {
  ShowFirstURL();
  std::string page;
  char const* const urls[] = {
      "file:///C:/doc/index.html#part",
      "file:///x#\"></HEAD><SCRIPT>alert(1)</SCRIPT>';alert(2);'&quot;&#39;\\' x",
  };
  for (char const* url : urls) {
    std::string const shown = RedirectPageFor(url);
    ASSERT_FALSE(shown.empty());
    if (page.empty()) page = shown;
    EXPECT_EQ(shown, page);  // one page, written again
    std::string const target = PercentEncoded(url);
    std::string const expected = "html\nhead\nmeta http-equiv=REFRESH content=0; URL=" + target +
                                 "\ntitle\nbody onload=document.location='" + target + "'\n";
    EXPECT_EQ(ParsedPage(fakes, page), expected) << url;
  }
  std::filesystem::path const dir = std::filesystem::path(page).parent_path();
  EXPECT_EQ(dir.parent_path(), fakes.Root() + "/tmp");
  EXPECT_EQ(dir.filename().string().rfind("fnmweb-", 0), 0u);
  struct stat st;
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(dir.filename().string().size(), 13u);

  // A second start leaves the instance; the last finalise removes the page
  // and its directory.
  int other = 0;
  uti_initialize(other);
  uti_finalize(other);
  EXPECT_TRUE(std::filesystem::exists(page));
  UTI_Plintor_finalize(m_Counter);
  EXPECT_FALSE(std::filesystem::exists(page));
  EXPECT_FALSE(std::filesystem::exists(dir));
  UTI_Plintor_initialize(m_Counter);
}

// The page's path goes into a file URL: a temporary directory whose name
// holds a '#', '?', '%' or blank must not turn part of it into a fragment,
// a query or an escape.
TEST_F(WebBrowserTest, PageUrlEncodesTheTemporaryDirectoryName) {
  ShowFirstURL();
  std::string const odd = Directory("odd dir #1 100%41?x");
  env.Set("TMPDIR", odd);
  ASSERT_TRUE(uti_WebBrowser::Instance().DisplayURL("file:///a.html#b", true));
  Record const record = Next();
  ASSERT_EQ(record.program, "xdg-open");
  ASSERT_EQ(record.args.size(), 1u);
  std::vector<std::filesystem::path> made;
  for (auto const& entry : std::filesystem::directory_iterator(odd)) made.push_back(entry.path());
  ASSERT_EQ(made.size(), 1u);
  std::string const page = (made[0] / "fnmredir.html").string();
  ASSERT_TRUE(std::filesystem::is_regular_file(page));
  // Python's URL parser is the oracle.
  std::string const parsed = plintor_CommandOutput(
                                 "python3 -c 'import sys, urllib.parse as u\n"
                                 "s = u.urlsplit(sys.argv[1])\n"
                                 "print(s.scheme, repr(s.netloc), repr(s.query), repr(s.fragment))\n"
                                 "print(u.unquote(s.path))' '" +
                                 record.args[0] + "'")
                                 .value_or("python3 failed");
  EXPECT_EQ(parsed, "file '' '' ''\n" + page + "\n") << record.args[0];
}

TEST_F(WebBrowserTest, PageThatCannotBeWrittenLeavesTheDesktopUnasked) {
  ShowFirstURL();
  std::string const page = RedirectPageFor("file:///a.html#b");
  ASSERT_FALSE(page.empty());
  // A directory in the page's place cannot be opened for writing, by root
  // either.
  std::filesystem::remove(page);
  std::filesystem::create_directory(page);
  EXPECT_FALSE(uti_WebBrowser::Instance().DisplayURL("file:///c.html#d", true));
  ASSERT_TRUE(uti_WebBrowser::Instance().OpenWithURL("http://after/"));
  EXPECT_EQ(Next().program, "fakebrowser");
  EXPECT_EQ(RecordCount(), 3u);
  std::filesystem::remove(page);
}

TEST_F(WebBrowserTest, PageDirectoryGoesUnderTheFirstUsableTemporaryDirectory) {
  ShowFirstURL();
  struct {
    char const* tmpdir;  // null: unset
    char const* temp;
    char const* tmp;
    char const* parent;  // under the fakes; null: /tmp
  } const cases[] = {
      {nullptr, "temp", "tmp2", "temp"},
      {"", "", "tmp2", "tmp2"},
      {"missing", "temp", nullptr, "temp"},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (auto const& c : cases) {
    Restart();
    std::pair<char const*, char const*> const variables[] = {{"TMPDIR", c.tmpdir}, {"TEMP", c.temp}, {"TMP", c.tmp}};
    for (auto const& [name, value] : variables) {
      if (value == nullptr) {
        env.Unset(name);
      } else if (*value == '\0') {
        env.Set(name, "");
      } else {
        env.Set(name, std::string(value) == "missing" ? fakes.Root() + "/missing" : Directory(value));
      }
    }
    std::string const page = RedirectPageFor("file:///a.html#b");
    std::string const parent = c.parent != nullptr ? fakes.Root() + "/" + c.parent : "/tmp";
    EXPECT_EQ(std::filesystem::path(page).parent_path().parent_path().string(), parent);
    EXPECT_EQ(std::filesystem::path(page).filename().string(), "fnmredir.html");
  }
  Restart();
}

}  // namespace
