/*
 * Checks how utl_FilePathParser splits path text and classifies its style. Each test runs one
 * table in which a row pairs a text with the expected answer of each query. The first table covers
 * style, drive and host, the second directory, base name and extension. The functions that return
 * a part and those that say whether it is present are checked separately, because they can
 * disagree on the same text.
 */
#include <gtest/gtest.h>

#include "utl/utl_FilePathParser.h"

namespace {

using P = utl_FilePathParser;

// The two styles are independent answers: "name" fits both, while "a<b\c" fits neither, since "<"
// rules out the Windows style and the backslash the Unix one.
TEST(FilePathParser, StyleDriveAndHost) {
  struct {
    char const* text;
    bool windows, unix;
    // A null character means no drive. The letter's case is kept, and a digit as in "1:x" is no
    // drive.
    char drive;
    // Differs from the letter above for "d:/x": Drive still gives 'd', but the text is not Windows
    // style, so HasDrive is false.
    bool hasDrive;
    // A host counts only when a backslash follows it: "\\h\s" gives h, while "\\srv" gives an
    // empty string.
    char const* host;
    bool hasHost;
  } const cases[] = {
      {"", true, true, '\0', false, "", false},
      {"name", true, true, '\0', false, "", false},
      {"d:\\x", true, false, 'd', true, "", false},
      {"D:\\x", true, false, 'd', true, "", false},
      {"d:/x", false, true, 'd', false, "", false},
      {"\\\\h\\s", true, false, '\0', false, "h", true},
      {"\\\\srv\\share\\f", true, false, '\0', false, "srv", true},
      {"\\\\srv", true, false, '\0', false, "", false},
      {"//srv/share", false, true, '\0', false, "", false},
      {"/u/v", false, true, '\0', false, "", false},
      {"a\\b", true, false, '\0', false, "", false},
      {"a<b", false, true, '\0', false, "", false},
      {"a<b\\c", false, false, '\0', false, "", false},
      {"a\tb", false, true, '\0', false, "", false},
      {"a|b", false, true, '\0', false, "", false},
      {"q\"", false, true, '\0', false, "", false},
      {"caf\xc3\xa9", true, true, '\0', false, "", false},
      {"1:x", true, true, '\0', false, "", false},
      {"\\\\h|x\\s", false, false, '\0', false, "h|x", false},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(P::IsWindowsStyle(c.text), c.windows) << c.text;
    EXPECT_EQ(P::IsUnixStyle(c.text), c.unix) << c.text;
    EXPECT_EQ(P::Drive(c.text), c.drive) << c.text;
    EXPECT_EQ(P::HasDrive(c.text), c.hasDrive) << c.text;
    EXPECT_STREQ(P::Host(c.text).c_str(), c.host) << c.text;
    EXPECT_EQ(P::HasHost(c.text), c.hasHost) << c.text;
  }
}

TEST(FilePathParser, DirectoryNameAndExtension) {
  struct {
    char const* text;
    // Drive, host and the separator before the name are left out, so "d:\a\b\c.txt" gives "\a\b".
    // Read the Unix way, "d:/x/y.z" keeps "d:" as part of the directory.
    char const* dir;
    char const* base;
    // The text after the last dot of the name, without the dot: "w.tar.gz" splits into "w.tar" and
    // "gz".
    char const* ext;
    // True does not mean the part has text: "/" has a directory and "x." an extension, though both
    // strings are empty.
    bool hasDir, hasBase, hasExt;
  } const cases[] = {
      {"d:\\a\\b\\c.txt", "\\a\\b", "c", "txt", true, true, true},
      {"/u/v/w.tar.gz", "/u/v", "w.tar", "gz", true, true, true},
      {"d:\\a\\.profile", "\\a", "", "profile", true, false, true},
      {"d:\\a\\noext", "\\a", "noext", "", true, true, false},
      {"plain", "", "plain", "", false, true, false},
      {"", "", "", "", false, false, false},
      {"d:", "", "", "", false, false, false},
      {"d:x.y", "", "x", "y", false, true, true},
      {"\\\\srv\\share\\f.c", "\\share", "f", "c", true, true, true},
      {"\\\\srv", "\\", "srv", "", true, true, false},
      {"a\\", "a", "", "", true, false, false},
      {"a.b\\c", "a.b", "c", "", true, true, false},
      {"x.", "", "x", "", false, true, true},
      {"/", "", "", "", true, false, false},
      {"d:/x/y.z", "d:/x", "y", "z", true, true, true},
      // Neither style: the parts are read the Unix way, the tests say no.
      {"a<b\\c.d", "", "a<b\\c", "d", false, false, false},
  };
  for (auto const& c : cases) {
    EXPECT_STREQ(P::DirName(c.text).c_str(), c.dir) << c.text;
    EXPECT_STREQ(P::BaseName(c.text).c_str(), c.base) << c.text;
    EXPECT_STREQ(P::Extension(c.text).c_str(), c.ext) << c.text;
    EXPECT_EQ(P::HasDirName(c.text), c.hasDir) << c.text;
    EXPECT_EQ(P::HasBaseName(c.text), c.hasBase) << c.text;
    EXPECT_EQ(P::HasExtension(c.text), c.hasExt) << c.text;
  }
}

}  // namespace
