#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "utl/utl_UrlParser.h"
#include "utl_test_support.h"

namespace {

using U = utl_UrlParser;

TEST(UrlParser, PartsOfAnApplicationUrl) {
  cow_String const url("fnmrdb://usr@srv:81/a/b?q=1");
  EXPECT_TRUE(U::IsRFCUrl(url));
  EXPECT_TRUE(U::IsUrl(url));
  EXPECT_STREQ(U::GetScheme(url).c_str(), "fnmrdb");
  EXPECT_TRUE(U::HasUser(url));
  EXPECT_STREQ(U::GetUser(url).c_str(), "usr");
  EXPECT_FALSE(U::HasPass(url));
  EXPECT_STREQ(U::GetPass(url).c_str(), "");
  EXPECT_TRUE(U::HasHost(url));
  EXPECT_STREQ(U::GetHost(url).c_str(), "srv");
  EXPECT_TRUE(U::HasPort(url));
  EXPECT_STREQ(U::GetPort(url).c_str(), "81");
  EXPECT_TRUE(U::HasPath(url));
  EXPECT_STREQ(U::GetPath(url).c_str(), "a/b");

  cow_String const withPass("fnmrdb://usr:secret@srv:81/a/b?q=1");
  EXPECT_TRUE(U::HasPass(withPass));
  EXPECT_STREQ(U::GetPass(withPass).c_str(), "secret");
  EXPECT_STREQ(U::GetUser(withPass).c_str(), "usr");
  EXPECT_STREQ(U::GetHost(withPass).c_str(), "srv");
  EXPECT_STREQ(U::GetPort(withPass).c_str(), "81");
}

TEST(UrlParser, OnlyTheApplicationSchemeIsAUrl) {
  struct {
    char const* text;
    bool rfc, url;
    char const* scheme;
  } const cases[] = {
      {"ftp://srv/x", true, false, "ftp"},
      {"D:\\x", true, false, "D"},
      {"fnmrdb:", true, true, "fnmrdb"},
      {"FNMRDB://srv/x", true, false, "FNMRDB"},
      {"fnmrdbx://srv/x", true, false, "fnmrdbx"},
      {"plain/path", false, false, ""},
      {"", false, false, ""},
      {"/a/fnmrdb:x", true, false, ""},
      {"see fnmrdb://x", true, false, ""},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(U::IsRFCUrl(c.text), c.rfc) << c.text;
    EXPECT_EQ(U::IsUrl(c.text), c.url) << c.text;
    EXPECT_STREQ(U::GetScheme(c.text).c_str(), c.scheme) << c.text;
  }
}

TEST(UrlParser, SchemeIsReadAsAPattern) {
  struct {
    char const* url;
    char const* scheme;
    bool matches;
  } const cases[] = {
      {"ftp://srv/x", "f.p", true},
      {"ftp://srv/x", "ftp", true},
      {"ftp://srv/x", "FTP", false},
      {"ftp://srv/x", "a:b", false},
      {"ftp://srv/x", "", false},
      {"ftp://srv/x", "f", false},
      {"svn+ssh://h/x", "svn+ssh", false},  // '+' repeats the 'n'
      {"svnnn+ssh://h/x", "svn+\\+ssh", false},
      {"svnnssh://h/x", "svn+ssh", true},
      // Patterns that do not compile answer false instead of raising.
      {"+x://h", "+x", false},
      {"a://h", "a+++", false},
  };
  for (auto const& c : cases) EXPECT_EQ(U::IsScheme(c.url, c.scheme), c.matches) << c.url << " " << c.scheme;
}

TEST(UrlParser, MissingPartsAreEmpty) {
  cow_String const bare("fnmrdb://srv");
  EXPECT_FALSE(U::HasPath(bare));
  EXPECT_STREQ(U::GetPath(bare).c_str(), "");
  EXPECT_FALSE(U::HasUser(bare));
  EXPECT_FALSE(U::HasPort(bare));
  EXPECT_STREQ(U::GetPort(bare).c_str(), "");
  EXPECT_STREQ(U::GetHost(bare).c_str(), "srv");
  cow_String const notUrl("no url here");
  EXPECT_FALSE(U::HasHost(notUrl));
  EXPECT_STREQ(U::GetHost(notUrl).c_str(), "");
  EXPECT_STREQ(U::GetPath(notUrl).c_str(), "");
}

// The patterns stand as they are: where the authority has no port, digits
// that follow the user or begin the host are read as the port.
TEST(UrlParser, PortPatternReadsLeadingDigits) {
  EXPECT_TRUE(U::HasPort("http://10.0.0.1/x"));
  EXPECT_STREQ(U::GetPort("http://10.0.0.1/x").c_str(), "10");
  EXPECT_STREQ(U::GetHost("http://10.0.0.1/x").c_str(), "10.0.0.1");
  EXPECT_STREQ(U::GetPort("http://10.0.0.1:81/x").c_str(), "81");
}

// Python's urllib.parse.urlsplit is the reference for well-formed URLs: a
// lower-case scheme and host, a user before a password, a path before a query.
TEST(UrlParser, GettersAgreeWithPythonUrlsplit) {
  std::vector<std::string> urls;
  for (char const* scheme : {"fnmrdb", "http", "svn+ssh", "a.b-c"})
    for (char const* user : {"", "usr", "u_1"})
      for (char const* pass : {"", "pw", "p.w"})
        for (char const* host : {"srv", "example.org", "10.0.0.1"})
          for (char const* port : {"", "81", "8080"})
            for (char const* path : {"", "/", "/a", "/a/b.c", "/x/y/"})
              for (char const* query : {"", "?q=1"}) {
                if (!*user && *pass) continue;
                if (!*path && *query) continue;
                // Without a port, the port pattern reads a host's leading
                // digits as one (below).
                if (!*port && std::isdigit(static_cast<unsigned char>(*host))) continue;
                std::string url = std::string(scheme) + "://";
                if (*user) url += std::string(user) + (*pass ? std::string(":") + pass : "") + "@";
                url += host;
                if (*port) url += std::string(":") + port;
                url += std::string(path) + query;
                urls.push_back(url);
              }
  std::string command =
      "python3 -c 'import sys, urllib.parse as u\n"
      "for a in sys.argv[1:]:\n"
      "  s = u.urlsplit(a)\n"
      "  print(\"\\t\".join([s.scheme, s.username or \"\", s.password or \"\", s.hostname or \"\",\n"
      "                   \"\" if s.port is None else str(s.port), s.path[1:]]))' ";
  for (std::string const& url : urls) command += " '" + url + "'";
  auto const out = CommandOutput(command);
  ASSERT_TRUE(out) << "python3 is the oracle";
  std::istringstream lines(*out);
  std::string line;
  size_t i = 0;
  for (; std::getline(lines, line); ++i) {
    ASSERT_LT(i, urls.size());
    std::vector<std::string> want;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, '\t');) want.push_back(f);
    want.resize(6);
    cow_String const url(urls[i].c_str());
    EXPECT_EQ(U::GetScheme(url).c_str(), want[0]) << urls[i];
    EXPECT_EQ(U::GetUser(url).c_str(), want[1]) << urls[i];
    EXPECT_EQ(U::GetPass(url).c_str(), want[2]) << urls[i];
    EXPECT_EQ(U::GetHost(url).c_str(), want[3]) << urls[i];
    EXPECT_EQ(U::GetPort(url).c_str(), want[4]) << urls[i];
    EXPECT_EQ(U::GetPath(url).c_str(), want[5]) << urls[i];
    EXPECT_EQ(U::HasUser(url), !want[1].empty()) << urls[i];
    EXPECT_EQ(U::HasPass(url), !want[2].empty()) << urls[i];
    EXPECT_EQ(U::HasPort(url), !want[4].empty()) << urls[i];
    EXPECT_EQ(U::HasPath(url), !want[5].empty()) << urls[i];
    EXPECT_EQ(U::IsUrl(url), want[0] == "fnmrdb") << urls[i];
  }
  EXPECT_EQ(i, urls.size());
}

}  // namespace
