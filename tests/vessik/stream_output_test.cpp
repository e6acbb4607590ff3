/*
 * Checks the output streams through what they leave behind: text taken from aio_ostrstream, bytes
 * read back from files written by aio_ofstream, and captured stderr for aio_cerr. The formatting
 * tests use the string stream, where Take empties the stream and returns its text for comparison.
 * The file tests run inside a fresh directory made by the TempDir fixture, and read a file back
 * only after its stream was closed, destroyed or opened on another name.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "vessik/aio_cerr.h"
#include "vessik/aio_ofstream.h"
#include "vessik/aio_ostrstream.h"
#include "vessik/mem_Alloc.h"

namespace {

// Takes the stream's text as a std::string, NUL bytes included.
std::string Take(aio_ostrstream& s) {
  // Starts at -1 so that a call which fails to set the length is caught by the check below.
  int32_t length = -1;
  char* text = s.adoptString(&length);
  EXPECT_GE(length, 0);
  EXPECT_EQ(text[length], '\0');
  std::string result(text, size_t(length));
  // adoptString hands the buffer to the caller, who must release it with mem_Free; the text has
  // been copied into result by now.
  mem_Free(text);
  return result;
}

struct PaddingCase {
  char const* name;
  int width;
  bool leftAdjust;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*write)(aio_ostream&);
  std::string expected;
};

// The width is a minimum. For -42 in a field of 6, three characters leave three blanks in front;
// "abcd" in a field of 2 is written whole. The width covers one item, so print("a").print("b") at
// width 4 gives "   ab" and not two padded fields.
TEST(StreamOutput, FieldWidthPadsTheNextItemOnTheSideTheFlagSays) {
  PaddingCase const cases[] = {
      {"text right", 5, false, [](aio_ostream& s) { s.print("ab"); }, "   ab"},
      {"text left", 5, true, [](aio_ostream& s) { s.print("ab"); }, "ab   "},
      {"longer text not cut", 2, false, [](aio_ostream& s) { s.print("abcd"); }, "abcd"},
      {"exact width", 4, true, [](aio_ostream& s) { s.print("abcd"); }, "abcd"},
      {"int right", 6, false, [](aio_ostream& s) { s.print_int(-42); }, "   -42"},
      {"double left", 5, true, [](aio_ostream& s) { s.print_double(2.5); }, "2.5  "},
      {"char", 3, false, [](aio_ostream& s) { s.put('x'); }, "  x"},
      {"bytes", 4, true, [](aio_ostream& s) { s.write("a\0b", 3); }, std::string("a\0b ", 4)},
      {"only the next item", 4, false, [](aio_ostream& s) { s.print("a").print("b"); }, "   ab"},
      {"wider than a blank run", 70, false, [](aio_ostream& s) { s.put('z'); }, std::string(69, ' ') + "z"},
      {"zero width", 0, false, [](aio_ostream& s) { s.print("q"); }, "q"},
      {"negative width", -3, false, [](aio_ostream& s) { s.print("q"); }, "q"},
  };
  for (PaddingCase const& c : cases) {
    SCOPED_TRACE(c.name);
    aio_ostrstream s;
    if (c.leftAdjust) s.setf(aio_ios::left);
    aio_setwidth(s, c.width);
    c.write(s);
    // Writing an item uses up the width and sets it back to 0, and this holds for the negative
    // width too.
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(Take(s), c.expected);
  }
}

TEST(StreamOutput, FlagsAreSetAndClearedBitwise) {
  aio_ostrstream s;
  // setf and unsetf return the flags as they were before the call: 0, then left, then left with 8.
  // Once left is cleared, 8 remains set and padding goes in front again.
  EXPECT_EQ(s.setf(aio_ios::left), 0);
  EXPECT_EQ(s.setf(8), aio_ios::left);
  EXPECT_EQ(s.unsetf(aio_ios::left), aio_ios::left | 8);
  EXPECT_EQ(s.flags(), 8);
  aio_setwidth(s, 3);
  s.print("a");
  EXPECT_EQ(Take(s), "  a");
}

TEST(StreamOutput, NumbersAreDecimalAndDoublesReadBackExactly) {
  struct {
    double value;
    char const* text;
  } const doubles[] = {
      {0.1, "0.1"},   {42.0, "42"},  {-2.5, "-2.5"}, {1e20, "1e+20"}, {-0.0, "-0"},
      {0.0, "0"},     {1e-7, "1e-07"}, {std::numeric_limits<double>::infinity(), "inf"},
  };
  // The texts are the short forms that still read back as the same double, so 0.1 must not print
  // as 0.10000000000000001. Negative zero keeps its sign here.
  for (auto const& d : doubles) {
    aio_ostrstream s;
    s.print_double(d.value);
    EXPECT_EQ(Take(s), d.text);
  }
  aio_ostrstream nan;
  nan.print_double(std::nan(""));
  EXPECT_EQ(Take(nan), "nan");

  // The fixed seed makes a failing value come up again on the next run with the same standard
  // library.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int i = 0; i < 500; ++i) {
    // Scales a fraction by a power of two from 2^-300 to 2^300, so both very small and very large
    // magnitudes are tried.
    double v = std::ldexp(mantissa(rng), exponent(rng));
    aio_ostrstream s;
    s.print_double(v);
    std::string text = Take(s);
    // Exact equality is intended: some doubles need 17 significant digits to survive the trip
    // through text, and fewer would fail here.
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }

  // INT_MIN is the hard case, because its positive counterpart does not fit in an int.
  int const ints[] = {0, 7, -1, 123456789, INT_MAX, INT_MIN};
  for (int v : ints) {
    aio_ostrstream s;
    s.print_int(v);
    EXPECT_EQ(Take(s), std::to_string(v));
  }
}

TEST(StreamOutput, WriteKeepsEmbeddedNulsAndIgnoresNonPositiveCounts) {
  aio_ostrstream s;
  // Three bytes are kept, NUL included. A zero or negative count and a null pointer add nothing,
  // yet the calls still return the stream so the chain goes on.
  s.write("a\0b", 3).write("zz", 0).write("zz", -4).write(nullptr, 5).print(nullptr);
  EXPECT_EQ(Take(s), std::string("a\0b", 3));
}

TEST(StreamOutput, AdoptStringHandsOverEverythingAndLeavesTheStreamEmpty) {
  aio_ostrstream s;
  EXPECT_EQ(Take(s), "");
  std::string expected;
  // Adds up to 23,890 bytes, 18,890 digits and 5,000 commas, written in small pieces that must
  // stay in order.
  for (int i = 0; i < 5000; ++i) {
    s.print_int(i).put(',');
    expected += std::to_string(i) + ",";
  }
  char* text = s.adoptString();  // the length is optional
  EXPECT_EQ(std::string(text), expected);
  mem_Free(text);
  // Adopting the text empties the stream without closing it, so it can collect a new text.
  EXPECT_TRUE(s.is_open());
  s.print("again");
  EXPECT_EQ(Take(s), "again");
}

TEST(StreamOutput, StrstreamSeekpMovesTheEndOfTheText) {
  aio_ostrstream s;
  s.print("hello");
  // Moving back cuts the text at that position: "hello" becomes "he", and adding "y" gives "hey".
  // A file stream keeps the bytes after the position instead.
  s.seekp(2);
  s.print("y");
  EXPECT_EQ(Take(s), "hey");
  s.print("abc");
  s.seekp(100);  // past the end: stays at the end
  s.print("d");
  s.seekp(-5);  // before the start: the start
  EXPECT_EQ(Take(s), "");
  s.print("abc");
  s.seekp(0);
  s.print("x");
  EXPECT_EQ(Take(s), "x");
}

TEST(StreamOutput, ClosedStreamsDropOutputAndCloseTwiceHarmlessly) {
  aio_ostrstream s;
  s.print("lost");
  // Closing throws away what was collected, which is why "lost" is missing below. Taking the text
  // of a closed stream still works and gives an empty one.
  s.close();
  EXPECT_FALSE(s.is_open());
  s.close();
  s.print("dropped").put('x').print_int(3).flush();
  EXPECT_EQ(Take(s), "");

  // With no file behind it, close and print do nothing and seekp returns false.
  aio_ofstream f;
  EXPECT_FALSE(f.is_open());
  f.close();
  f.print("nowhere");
  EXPECT_FALSE(f.seekp(0));
}

// Gives each test its own new directory and removes it with its contents afterwards, so tests and
// parallel runs do not see each other's files.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    for (;;) {
      m_Dir = std::filesystem::temp_directory_path() / ("vessik_stream_" + std::to_string(rd()));
      // create_directory returns false if the name already exists, in which case another random
      // name is tried; other failures throw.
      if (std::filesystem::create_directory(m_Dir)) break;
    }
  }
  void TearDown() override { std::filesystem::remove_all(m_Dir); }

  static std::string Read(std::filesystem::path const& p) {
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path m_Dir;
};

using FileStream = TempDir;

// Writing XY at offset 2 turns abcdef into abXYef. Seeking to 10 skips offsets 6 to 9, which read
// back as zeros, and Z at offset 10 makes 11 bytes in all. The refused seek to -1 adds nothing.
TEST_F(FileStream, SeekpOverwritesInPlaceAndPastTheEndLeavesZeros) {
  std::string name = (m_Dir / "out.bin").string();
  {
    aio_ofstream f(name.c_str());
    ASSERT_TRUE(f.is_open());
    f.print("abcdef");
    EXPECT_TRUE(f.seekp(2));
    f.print("XY");
    EXPECT_TRUE(f.seekp(10));
    f.put('Z');
    EXPECT_FALSE(f.seekp(-1));
    f.close();
    f.close();
  }
  EXPECT_EQ(Read(m_Dir / "out.bin"), std::string("abXYef\0\0\0\0Z", 11));
}

TEST_F(FileStream, OpenTruncatesAndDestructionClosesTheFile) {
  std::filesystem::path p = m_Dir / "log.txt";
  {
    aio_ofstream f(p.string().c_str());
    f.print("a long first text");
  }
  EXPECT_EQ(Read(p), "a long first text");
  {
    aio_ofstream f;
    // Opening an existing file must empty it; otherwise the tail of the 17-byte first text would
    // remain after "short".
    ASSERT_TRUE(f.open(p.string().c_str()));
    f.print("short");
    ASSERT_TRUE(f.open((m_Dir / "other.txt").string().c_str()));  // closes the first
    f.print("second");
  }
  EXPECT_EQ(Read(p), "short");
  EXPECT_EQ(Read(m_Dir / "other.txt"), "second");
}

TEST_F(FileStream, AFileThatCannotBeOpenedLeavesTheStreamClosed) {
  // The parent directory does not exist, and opening must fail rather than create it.
  aio_ofstream f((m_Dir / "missing" / "x.txt").string().c_str());
  EXPECT_FALSE(f.is_open());
  f.print("nothing");
  EXPECT_FALSE(f.seekp(0));
  EXPECT_FALSE(f.open(nullptr));
  EXPECT_FALSE(std::filesystem::exists(m_Dir / "missing"));
}

TEST(ErrorStream, WritesToStderrInOrderAndStaysOpenWhenClosed) {
  testing::internal::CaptureStderr();
  aio_cerr.print("one ");
  // Written through stdio between two aio_cerr calls. The captured order holds only if aio_cerr
  // does not keep its text back in a buffer of its own.
  std::fputs("two ", stderr);
  aio_setwidth(aio_cerr, 3);
  aio_cerr.print_int(7).put('\n').flush();
  aio_cerr.close();
  EXPECT_TRUE(aio_cerr.is_open());
  aio_cerr.print("after");
  // Makes sure the last text has gone out before the capture is read.
  aio_cerr.flush();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "one two   7\nafter");
}

}  // namespace
