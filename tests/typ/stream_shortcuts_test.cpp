/*
 * Sends values through the stream operators and compares the collected text. Functions passed to
 * the stream record what they were called with in globals, which the test reads afterwards. The
 * last test writes to a real file, where a second reader can see whether endl flushed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "typ/aio_StreamShortcuts.h"
#include "vessik/aio_ofstream.h"
#include "vessik/aio_ostrstream.h"
#include "vessik/mem_Alloc.h"
#include "tests/support/stream_text.h"

namespace {

std::string Take(aio_ostrstream& s) { return plintor_TakeStreamText(s); }

TEST(StreamShortcuts, OperatorsPrintPutAndPrintInt) {
  aio_ostrstream s;
  // The null char pointer adds nothing to the text and does not break the chain.
  aio_ostream& r = s << "ab" << 'c' << -12 << static_cast<char const*>(nullptr) << endl;
  EXPECT_EQ(&r, &s);
  EXPECT_EQ(Take(s), "abc-12\n");
}

aio_ostream* g_Seen = nullptr;
aio_ostrstream g_Elsewhere;

// Returns a stream other than its argument, so an operator that passed this result on would send
// the later "!" to g_Elsewhere.
aio_ostream& WriteMarkAndReturnAnotherStream(aio_ostream& s) {
  g_Seen = &s;
  s.print("mark");
  return g_Elsewhere;
}

TEST(StreamShortcuts, AFunctionIsCalledWithTheStreamAndItsResultDropped) {
  aio_ostrstream s;
  aio_ostream& r = s << WriteMarkAndReturnAnotherStream;
  EXPECT_EQ(g_Seen, &s);
  EXPECT_EQ(&r, &s);
  r << "!";
  EXPECT_EQ(Take(s), "mark!");
  EXPECT_EQ(Take(g_Elsewhere), "");
}

int g_ManipValue = 0;
aio_ostream& RecordValue(aio_ostream& s, int v) {
  g_ManipValue = v;
  return s;
}

TEST(StreamShortcuts, ManipulatorsCallTheirFunctionWithTheirValue) {
  aio_ostrstream s;
  s << aio_omanip{RecordValue, 41} << "x";
  EXPECT_EQ(g_ManipValue, 41);

  // A width pads the next item only: "ab" gets three spaces, the bar none. The left flag lasts
  // until unsetf.
  s << aio_setw(5) << "ab" << "|";
  s.setf(aio_ios::left);
  s << aio_setw(4) << 7 << "|" << aio_setw(3) << 'c' << "|";
  s.unsetf(aio_ios::left);
  s << aio_setw(3) << 9;
  EXPECT_EQ(Take(s), "x   ab|7   |c  |  9");
}

TEST(StreamShortcuts, EndlFlushesAFileStream) {
  std::random_device rd;
  std::filesystem::path dir;
  do {
    dir = std::filesystem::temp_directory_path() / ("typ_shortcuts_" + std::to_string(rd()));
  } while (!std::filesystem::create_directory(dir));
  std::filesystem::path file = dir / "out.txt";
  {
    aio_ofstream f(file.string().c_str());
    ASSERT_TRUE(f.is_open());
    f << "line" << endl;
    // Read while f is still open, so that closing it cannot be what wrote the line.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "line\n");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
