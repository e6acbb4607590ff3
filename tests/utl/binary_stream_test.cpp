// utl_BinOStream and utl_BinIStream: the wire format against Python's
// struct, reads from pipes, the end of the data and a reader that has gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "utl/utl_BinIStream.h"
#include "utl/utl_BinOStream.h"
#include "utl/utl_BinStreamEOF.h"
#include "utl/utl_BinStreamException.h"
#include "utl/utl_BinStreamReadError.h"
#include "utl/utl_BinStreamWriteError.h"
#include "hex_text.h"
#include "utl_test_support.h"

namespace {

// A pipe whose ends close with the object.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fd), 0); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  // The slot becomes -1 after closing, so a test may close an end early and the destructor will
  // not close the same number again, which could by then belong to another descriptor.
  void CloseRead() {
    if (fd[0] >= 0) ::close(fd[0]);
    fd[0] = -1;
  }
  void CloseWrite() {
    if (fd[1] >= 0) ::close(fd[1]);
    fd[1] = -1;
  }
  std::string Drain() {
    CloseWrite();
    std::string out;
    char b[4096];
    for (ssize_t n; (n = ::read(fd[0], b, sizeof b)) > 0;) out.append(b, static_cast<size_t>(n));
    return out;
  }
  int fd[2];
};

std::string Hex(std::string const& bytes) { return plintor_ToHex(bytes); }

TEST(BinaryStream, BytesAgreeWithPythonStruct) {
  TempDir dir;
  std::string const path = dir.Str() + "/s.bin";
  int const ints[] = {1, -2, 2147483647};
  // By value -0.0f equals 0.0f, so a lost sign would go unnoticed there. The checks below compare
  // bytes for that reason.
  float const floats[] = {1.5f, -0.0f, 3.25e10f};
  double const doubles[] = {0.1, -1e300, std::numeric_limits<double>::infinity()};
  { std::ofstream touch(path); }
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The stream writes straight to the descriptor. The FILE only opens and closes it, so its own
    // buffer stays empty and fclose adds nothing to the file.
    utl_BinOStream out(fileno(f), omi_Swapper::e_BigEndian);  // the order is not used
    out.WriteSchar(-5);
    out.WriteUchar(250);
    out.WriteShort(-300);
    out.WriteUShort(65000);
    out.WriteInt(1);
    out.WriteUInt(4000000000u);
    out.WriteInt64(INT64_C(-1234567890123));
    out.WriteUInt64(UINT64_C(18000000000000000000));
    // A string is a four-byte length and then its bytes without a NUL. This one has 6 bytes in
    // UTF-8, since the accented letter takes two, and the empty string after it is just four zero
    // bytes.
    out.WriteString("héllo");
    out.WriteString("");
    out.WriteIntArray(ints, 3);
    out.WriteFloatArray(floats, 3);
    out.WriteDoubleArray(doubles, 3);
    // A count of zero or less must add no byte, not even a length: the expected text ends right
    // after the three doubles.
    out.WriteIntArray(ints, 0);
    out.WriteIntArray(ints, -4);
    out.Write("zz", -1);
    std::fclose(f);
  }
  std::ifstream in(path, std::ios::binary);
  std::string const ours(std::istreambuf_iterator<char>(in), {});
  // The "<" in the formats means little-endian, standard sizes and no padding, so equality also
  // shows that the stream packs its values without gaps and ignores the big-endian argument given
  // above. Arrays carry no count: "i3i3f3d" is the empty string's length followed directly by the
  // nine elements.
  auto const theirs = CommandLine(
      "python3 -c 'import struct; s = \"h\\u00e9llo\".encode(); "
      "print((struct.pack(\"<bBhHiIqQi\", -5, 250, -300, 65000, 1, 4000000000, -1234567890123, "
      "18000000000000000000, len(s)) + s + struct.pack(\"<i3i3f3d\", 0, 1, -2, 2147483647, 1.5, -0.0, 3.25e10, "
      "0.1, -1e300, float(\"inf\"))).hex())'");
  ASSERT_TRUE(theirs);
  EXPECT_EQ(Hex(ours), *theirs);

  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The bytes hold no type marks, so the reads must repeat the types and order of the writes
  // exactly.
  utl_BinIStream back(fileno(f), omi_Swapper::e_LittleEndian);
  EXPECT_EQ(back.ReadSchar(), -5);
  EXPECT_EQ(back.ReadUchar(), 250);
  EXPECT_EQ(back.ReadShort(), -300);
  EXPECT_EQ(back.ReadUShort(), 65000);
  EXPECT_EQ(back.ReadInt(), 1);
  EXPECT_EQ(back.ReadUInt(), 4000000000u);
  EXPECT_EQ(back.ReadInt64(), INT64_C(-1234567890123));
  EXPECT_EQ(back.ReadUInt64(), UINT64_C(18000000000000000000));
  EXPECT_STREQ(back.ReadString().c_str(), "héllo");
  cow_String const empty = back.ReadString();
  EXPECT_EQ(empty.Length(), 0);
  int i3[3];
  float f3[3];
  double d3[3];
  back.ReadIntArray(i3, 3);
  back.ReadFloatArray(f3, 3);
  back.ReadDoubleArray(d3, 3);
  EXPECT_EQ(std::memcmp(i3, ints, sizeof ints), 0);
  EXPECT_EQ(std::memcmp(f3, floats, sizeof floats), 0);
  EXPECT_EQ(std::memcmp(d3, doubles, sizeof doubles), 0);
  // A zero count reads nothing. The next read then has to meet the end of the file, which proves
  // that the calls above consumed it to the last byte.
  back.ReadIntArray(i3, 0);
  EXPECT_THROW(back.ReadUchar(), utl_BinStreamEOF);
  std::fclose(f);
}

TEST(BinaryStream, EndOfDataAfterPartOfAValue) {
  Pipe p;
  // Only two of the four bytes of an int arrive. Closing the write end turns the wait for the rest
  // into an end of data; left open, the read would block.
  ASSERT_EQ(::write(p.fd[1], "\x01\x02", 2), 2);
  p.CloseWrite();
  utl_BinIStream in(p.fd[0], omi_Swapper::e_LittleEndian);
  try {
    in.ReadInt();
    ADD_FAILURE() << "no end of data";
  } catch (utl_BinStreamEOF const& e) {
    EXPECT_STREQ(e.AsString().c_str(), "*** ERROR: End of file on binary stream.");
  }
  char b;
  EXPECT_EQ(::read(p.fd[0], &b, 1), 0);  // both bytes were consumed
}

TEST(BinaryStream, PipeDeliveringPiecesIsReadWhole) {
  Pipe p;
  std::string const text(100000, 'q');
  // Writing needs its own thread: the text is larger than the 65536 bytes a Linux pipe holds by
  // default, so a writer with nobody reading would block.
  std::thread writer([&] {
    int32_t const n = static_cast<int32_t>(text.size());
    ::write(p.fd[1], &n, 1);  // the length itself comes in two pieces
    // The pause lets the reader meet a length of which only one byte is there. The expected result
    // is the same if the scheduler joins the pieces.
    usleep(1000);
    ::write(p.fd[1], reinterpret_cast<char const*>(&n) + 1, 3);
    // Fourteen pieces of 7001 bytes make 98014, and the fifteenth holds the remaining 1986.
    for (size_t at = 0; at < text.size(); at += 7001) {
      ::write(p.fd[1], text.data() + at, std::min<size_t>(7001, text.size() - at));
      usleep(100);
    }
  });
  utl_BinIStream in(p.fd[0], omi_Swapper::e_LittleEndian);
  cow_String const got = in.ReadString();
  writer.join();
  EXPECT_EQ(std::string(got.c_str(), static_cast<size_t>(got.Length())), text);
}

TEST(BinaryStream, GoneReaderRaisesWriteErrorAndTheProcessLives) {
  // The host's own SIGPIPE handling is default (terminate); it stays so.
  struct sigaction before;
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &before), 0);
  Pipe p;
  // Writing to a pipe without a reader fails with EPIPE and also raises SIGPIPE, whose default
  // action would end the test program.
  p.CloseRead();
  utl_BinOStream out(p.fd[1], omi_Swapper::e_LittleEndian);
  try {
    out.WriteInt(7);
    ADD_FAILURE() << "no write error";
  } catch (utl_BinStreamWriteError const& e) {
    EXPECT_STREQ(e.AsString().c_str(), "Broken pipe");
  }
  struct sigaction after;
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  sigset_t mask, pending;
  // With a null new set this call only reads the thread's mask. A SIGPIPE left blocked or pending
  // would change how the host meets its next broken pipe.
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGPIPE));
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST(BinaryStream, BadDescriptorAndBadLengths) {
  // Both numbers must be refused by the constructors themselves, before any value is read or
  // written.
  for (int fd : {-1, 987654}) {
    try {
      utl_BinOStream out(fd, omi_Swapper::e_LittleEndian);
      ADD_FAILURE() << "no error";
    } catch (utl_BinStreamException const& e) {
      EXPECT_STREQ(e.AsString().c_str(), "*** ERROR: Can't set stream to binary mode: Bad file descriptor");
    }
    EXPECT_THROW(utl_BinIStream(fd, omi_Swapper::e_LittleEndian), utl_BinStreamException);
  }
  {
    Pipe p;
    // The write end stays open here. A reader that accepted this length and went on reading would
    // hang or run into another error instead of reporting the invalid argument.
    int32_t const negative = -1;
    ASSERT_EQ(::write(p.fd[1], &negative, 4), 4);
    utl_BinIStream in(p.fd[0], omi_Swapper::e_LittleEndian);
    try {
      in.ReadString();
      ADD_FAILURE() << "no error";
    } catch (utl_BinStreamReadError const& e) {
      EXPECT_STREQ(e.AsString().c_str(), "Invalid argument");
    }
  }
  {
    Pipe p;
    // The length is valid as a number, but only 3 of the announced bytes follow. The call has to
    // report the end of the data, not a read error.
    int32_t const huge = 2147483647;
    ASSERT_EQ(::write(p.fd[1], &huge, 4), 4);
    ASSERT_EQ(::write(p.fd[1], "abc", 3), 3);
    p.CloseWrite();
    utl_BinIStream in(p.fd[0], omi_Swapper::e_LittleEndian);
    EXPECT_THROW(in.ReadString(), utl_BinStreamEOF);
  }
  {
    // A failed read: a descriptor open for writing only.
    Pipe p;
    // The read itself fails here, which must be told apart from an end of data.
    utl_BinIStream in(p.fd[1], omi_Swapper::e_LittleEndian);
    EXPECT_THROW(in.ReadInt(), utl_BinStreamReadError);
  }
}

}  // namespace
