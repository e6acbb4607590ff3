// utl_MultisectionFile: the format, the checksum, the reader's validation of
// hostile files, the lock and the save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "nex/nex_TextException.h"
#include "utl/utl_MultisectionFile.h"
#include "utl_test_support.h"

namespace {

// Low byte first: Le32(1) gives the bytes 01 00 00 00.
std::string Le32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  return out;
}

uint32_t ReadLe32(std::string const& bytes, size_t at) {
  uint32_t v = 0;
  // The step through unsigned char matters where char is signed: a byte such as 0xE7 would
  // otherwise be sign-extended and set all the higher bits of the result.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

// Starts each well-formed image; the format number and the section count follow, four bytes each,
// which makes a header of twelve bytes.
std::string const kMagic("\x28\xC1\x1D\xAF", 4);

class MultisectionFile : public ::testing::Test {
 protected:
  std::string Path(std::string const& name = "f.msf") const { return m_Dir.Str() + "/" + name; }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the caller goes on.
  void Put(std::string const& content, std::string const& name = "f.msf") const {
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  std::string Content(std::string const& name = "f.msf") const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Text of the nex_TextException that f raises, "" when none.
  static std::string TextOf(std::function<void()> const& f) {
    // An exception of another type is not caught here and fails the test.
    try {
      f();
    } catch (nex_TextException const& e) {
      return e.AsString().c_str();
    }
    return "";
  }
  std::string Prefix() const { return "\"" + Path() + "\": "; }
  // Reading checks the section's checksum, so this raises for damaged data. The name goes in with
  // its length, which would keep a NUL inside it.
  static std::string Data(utl_MultisectionFile& f, std::string const& name) {
    std::string out(static_cast<size_t>(f.getSectionLength(name.c_str())), '\0');
    f.getSectionData(cow_String(name.c_str(), static_cast<int32_t>(name.size())), out.data());
    return out;
  }
  // The writer's lock is gone on return, so a test can open the file again straight away.
  void Write(std::vector<std::pair<std::string, std::string>> const& sections) const {
    utl_MultisectionFile f(Path().c_str(), utl_e_FileWrite);
    for (auto const& [name, data] : sections)
      f.setSectionData(cow_String(name.c_str(), static_cast<int32_t>(name.size())), data.data(),
                       static_cast<int>(data.size()));
    f.saveChanges();
  }

  TempDir m_Dir;
};

TEST_F(MultisectionFile, RoundTripKeepsNamesLengthsDataAndOrder) {
  // The explicit length keeps the NUL in the middle; the data is four bytes, not one.
  std::string binary("a\0b\xff", 4);
  Write({{"zeta", "first"}, {"alpha", binary}, {"", "unnamed"}, {"empty", ""}});
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  EXPECT_TRUE(f.hasSection("zeta"));
  EXPECT_TRUE(f.hasSection(""));
  EXPECT_FALSE(f.hasSection("Zeta"));
  EXPECT_EQ(Data(f, "zeta"), "first");
  EXPECT_EQ(Data(f, "alpha"), binary);
  EXPECT_EQ(Data(f, ""), "unnamed");
  EXPECT_EQ(f.getSectionLength("empty"), 0);
  // The table lists the sections in the order they were added.
  std::string const bytes = Content();
  // Header: magic, format number 1 and four sections.
  EXPECT_EQ(bytes.substr(0, 12), kMagic + Le32(1) + Le32(4));
  EXPECT_EQ(bytes.substr(12, 8), Le32(4) + "zeta");
  // A table entry is the name's length, the name, the data's length and the checksum, and the data
  // blocks follow the table. That gives 12 + 16 + 17 + 12 + 17 for header and table and 5 + 4 + 7
  // for the data, 90 bytes in all; "empty" adds no data.
  EXPECT_EQ(bytes.size(), 12 + (4 + 4 + 4 + 4) + (4 + 5 + 8) + (4 + 0 + 8) + (4 + 5 + 8) + 5 + 4 + 7);
}

TEST_F(MultisectionFile, FileWithoutSectionsIsTwelveBytes) {
  Write({});
  EXPECT_EQ(Content(), kMagic + Le32(1) + Le32(0));
}

TEST_F(MultisectionFile, ChecksumIsCrc32Mpeg2) {
  // "123456789" is the customary check input for CRCs. The empty section shows the start value, as
  // this CRC has no final inversion.
  Write({{"s", "123456789"}, {"e", ""}});
  std::string const bytes = Content();
  // entry 0: 4 + 1 + 4, then the checksum
  EXPECT_EQ(ReadLe32(bytes, 12 + 9), 0x0376E6E7u);
  // Entry 0 takes 4 + 1 + 4 + 4 = 13 bytes, and the checksum of entry 1 lies 9 bytes into that
  // entry, at offset 34.
  EXPECT_EQ(ReadLe32(bytes, 12 + 13 + 9), 0xFFFFFFFFu);
}

TEST_F(MultisectionFile, ChecksumAgreesWithCrcmod) {
  if (!CommandOutput("/usr/bin/python3 -c 'import crcmod'")) GTEST_SKIP() << "python3-crcmod is not installed";
  std::mt19937 random(28);
  std::vector<std::pair<std::string, std::string>> sections;
  for (int i = 0; i < 20; ++i) {
    // Lengths run from 0 to 2999 bytes, and the fixed seed makes the file the same in each run.
    std::string data(random() % 3000, '\0');
    for (char& c : data) c = static_cast<char>(random());
    sections.emplace_back("s" + std::to_string(i), data);
  }
  Write(sections);
  std::string const bytes = Content();
  // Hand crcmod each section's bytes as read back from the file.
  std::string const script =
      "import crcmod.predefined,struct,sys\n"
      "b=open(sys.argv[1],'rb').read();n=struct.unpack_from('<i',b,8)[0];p=12;t=[]\n"
      "for i in range(n):\n"
      " l=struct.unpack_from('<i',b,p)[0];p+=4+l;d,c=struct.unpack_from('<iI',b,p);p+=8;t.append((d,c))\n"
      "f=crcmod.predefined.mkCrcFun('crc-32-mpeg')\n"
      "for d,c in t:\n"
      " print(int(f(b[p:p+d])==c));p+=d\n";
  // The script takes the count at offset 8, walks the table from offset 12 while collecting
  // lengths and checksums, then goes through the data in table order. It prints 1 for a section
  // that agrees and 0 for one that does not.
  std::ofstream(Path("check.py")) << script;
  auto out = CommandOutput("/usr/bin/python3 " + Path("check.py") + " " + Path());
  ASSERT_TRUE(out);
  std::string allAgree;
  for (int i = 0; i < 20; ++i) allAgree += "1\n";
  // Comparing the whole output also catches a script that printed too few lines.
  EXPECT_EQ(*out, allAgree);
}

TEST_F(MultisectionFile, ChangedByteFailsOnlyItsSection) {
  Write({{"a", "alpha"}, {"b", "bravo"}, {"c", "charlie"}});
  std::string bytes = Content();
  // The data ends the file, so going back 7 bytes passes "charlie" and 5 more reach the start of
  // "bravo"; adding 2 hits its "a".
  bytes[bytes.size() - 7 - 5 + 2] ^= 0x01;  // inside "bravo"
  Put(bytes);
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  EXPECT_EQ(Data(f, "a"), "alpha");
  // The opening above succeeded: the checksum is looked at when a section is read, so the damage
  // leaves the neighbours readable.
  EXPECT_EQ(TextOf([&] { Data(f, "b"); }), Prefix() + "Data corrupted in section \"b\"");
  EXPECT_EQ(Data(f, "c"), "charlie");
}

// A file too short to hold the magic is reported like one with a wrong magic, and the empty file
// is no exception.
TEST_F(MultisectionFile, HeaderFaultsAreNamed) {
  struct Case {
    std::string bytes;
    std::string text;
  } const cases[] = {
      {kMagic + Le32(2) + Le32(0), "Unsupported file format"},
      {std::string("\x28\xC1\x1D\xAE", 4) + Le32(1) + Le32(0), "Invalid file type"},
      {std::string("\x28\xC1\x1D", 3), "Invalid file type"},
      {"", "Invalid file type"},
  };
  for (Case const& c : cases) {
    Put(c.bytes);
    EXPECT_EQ(TextOf([&] { utl_MultisectionFile f(Path().c_str(), utl_e_FileRead); }), Prefix() + c.text);
  }
}

// Each image breaks one rule of the table, and the constructor itself must raise, before any
// section is asked for. The count 0x7FFFFFFF with a single entry has to end as a table cut short,
// not as a failed attempt to make room for that many. In the last case the two lengths add up to
// 0xFFFFFFE0, which is -32 as a signed 32-bit sum and would seem to fit.
TEST_F(MultisectionFile, HostileTablesRaiseCleanly) {
  std::string const head = kMagic + Le32(1);
  // A well-formed entry of 13 bytes that announces 3 bytes of data; the case with "ab" supplies
  // only 2.
  std::string const entry = Le32(1) + "a" + Le32(3) + Le32(0);
  struct Case {
    std::string bytes;
    std::string text;
  } const cases[] = {
      {head + Le32(1) + Le32(1), "Section table cut short"},
      {head + Le32(1) + Le32(1) + "a" + Le32(3), "Section table cut short"},
      {head + Le32(0x7FFFFFFF) + entry, "Section table cut short"},
      {head + Le32(0xFFFFFFFF), "Invalid section count"},
      {head + Le32(1) + Le32(1000) + "abc" + Le32(0) + Le32(0), "Invalid string length"},
      {head + Le32(1) + Le32(0x80000000u) + Le32(0) + Le32(0), "Invalid string length"},
      {head + Le32(1) + Le32(1) + "a" + Le32(0xFFFFFFFF) + Le32(0), "Invalid section length"},
      {head + Le32(1) + entry + "ab", "Section data lies past the end of the file"},
      {head + Le32(2) + Le32(1) + "a" + Le32(0x7FFFFFF0) + Le32(0) + Le32(1) + "b" + Le32(0x7FFFFFF0) + Le32(0) +
           "xyz",
       "Section data lies past the end of the file"},
  };
  for (Case const& c : cases) {
    Put(c.bytes);
    EXPECT_EQ(TextOf([&] { utl_MultisectionFile f(Path().c_str(), utl_e_FileRead); }), Prefix() + c.text)
        << testing::PrintToString(c.bytes);
  }
}

TEST_F(MultisectionFile, AbsentSectionRaisesWithItsName) {
  Write({{"a", "x"}});
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  char buffer[4];
  // Asking for the length and asking for the data must fail with the same text.
  EXPECT_EQ(TextOf([&] { f.getSectionLength("b"); }), Prefix() + "No section \"b\"");
  EXPECT_EQ(TextOf([&] { f.getSectionData("b", buffer); }), Prefix() + "No section \"b\"");
}

TEST_F(MultisectionFile, SettingTwiceKeepsOneSectionWithTheSecondData) {
  {
    utl_MultisectionFile f(Path().c_str(), utl_e_FileWrite);
    f.setSectionData("s", "first", 5);
    f.setSectionData("s", "2nd", 3);
    // Before the save the data comes from memory.
    EXPECT_EQ(Data(f, "s"), "2nd");
    f.saveChanges();
    EXPECT_EQ(Data(f, "s"), "2nd");  // now read from the disk and checked
  }
  // The checksum is copied from the file itself, at 12 + 4 + 1 + 4 = 21, because only the layout
  // and the single entry matter here.
  EXPECT_EQ(Content(), kMagic + Le32(1) + Le32(1) + Le32(1) + "s" + Le32(3) + Content().substr(21, 4) + "2nd");
}

TEST_F(MultisectionFile, UpdateKeepsUnchangedSections) {
  Write({{"a", "alpha"}, {"b", "bravo"}});
  {
    utl_MultisectionFile f(Path().c_str(), utl_e_FileUpdate);
    // Empty data does not remove the section; it stays in the file with length 0.
    f.setSectionData("b", "", 0);
    f.setSectionData("c", "charlie", 7);
    f.saveChanges();
    // "b" and "c" are not set again, so this save must carry them over from the file the first
    // save wrote.
    f.setSectionData("a", "ALPHA!", 6);
    f.saveChanges();  // a second save on the reopened handle
  }
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  EXPECT_EQ(Data(f, "a"), "ALPHA!");
  EXPECT_EQ(Data(f, "b"), "");
  EXPECT_EQ(Data(f, "c"), "charlie");
}

TEST_F(MultisectionFile, ExistingLockMakesWriterFailAndStays) {
  Write({{"a", "x"}});
  Put("other writer", "f.msf.lock");
  auto const start = std::chrono::steady_clock::now();
  EXPECT_EQ(TextOf([&] { utl_MultisectionFile f(Path().c_str(), utl_e_FileUpdate); }),
            Prefix() + "Cannot create the lock file.");
  // The writer must go on trying for a while before it gives up, so that a short save by another
  // process does not make it fail.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
  // The lock belongs to someone else, so the failed constructor must not remove it.
  EXPECT_EQ(Content("f.msf.lock"), "other writer");
  // A reader takes no lock.
  utl_MultisectionFile reader(Path().c_str(), utl_e_FileRead);
  EXPECT_EQ(Data(reader, "a"), "x");
}

TEST_F(MultisectionFile, WriterRemovesItsOwnLock) {
  {
    utl_MultisectionFile f(Path().c_str(), utl_e_FileWrite);
    EXPECT_TRUE(std::filesystem::exists(Path("f.msf.lock")));
  }
  EXPECT_FALSE(std::filesystem::exists(Path("f.msf.lock")));
}

TEST_F(MultisectionFile, ReadOnlySaveRaisesBeforeWriting) {
  Write({{"a", "x"}});
  std::string const before = Content();
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  // Setting data on a read-only object is allowed and changes memory only; the save is what
  // raises.
  f.setSectionData("a", "changed", 7);
  EXPECT_EQ(TextOf([&] { f.saveChanges(); }), "utl_File::Extend - attempt to extend a read-only file.");
  EXPECT_EQ(Content(), before);
  // The single entry is the file itself, so neither a lock nor a temporary file was left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Dir.Path()), {}), 1);
}

TEST_F(MultisectionFile, SaveReplacesTheLinksTargetAndKeepsItsMode) {
  Write({{"a", "x"}});
  ::chmod(Path().c_str(), 0640);
  // The writer is given the link's path. A save that simply renamed its new file over that path
  // would replace the link and leave the target as it was.
  std::filesystem::create_symlink(Path(), Path("link.msf"));
  {
    utl_MultisectionFile f(Path("link.msf").c_str(), utl_e_FileUpdate);
    f.setSectionData("a", "via link", 8);
    f.saveChanges();
  }
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.msf")));
  struct stat st;
  ASSERT_EQ(::stat(Path().c_str(), &st), 0);
  // The mask drops the file type bits. A newly created file would normally not have mode 0640, so
  // the save must have taken it over from the old file.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  EXPECT_EQ(Data(f, "a"), "via link");
}

TEST_F(MultisectionFile, StaleTemporaryFileIsReplacedNotFollowed) {
  Put("victim", "victim");
  // Plants a link at the path, process number and .tmp name. A save that opened that name for
  // writing would follow the link and overwrite the victim.
  std::filesystem::create_symlink(Path("victim"), Path() + "." + std::to_string(::getpid()) + ".tmp");
  Write({{"a", "x"}});
  EXPECT_EQ(Content("victim"), "victim");
  utl_MultisectionFile f(Path().c_str(), utl_e_FileRead);
  EXPECT_EQ(Data(f, "a"), "x");
}

}  // namespace
