// Output and input memory devices over one buffer form a queue; the
// device-based movers report the end of the data.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "bio_streams.h"
#include "vessik/omi_FatalError.h"

namespace {

// Compared character by character with the message of the thrown error, so a change of wording in
// the filter breaks the test.
char const kBroken[] = "The other side of the connection exited breaking the socket connection";

// Consecutive byte values make each position recognisable: Counting(20, 3) is the bytes 20, 21 and
// 22. Bytes that were moved to the wrong place then differ from the expected ones.
std::string Counting(int from, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(from + i);
  return s;
}

TEST(DeviceQueueTest, AnIntFromTwoBytesThrowsAfterTakingThem) {
  DeviceReader source(std::string("\x01\x02", 2));
  // A visible pattern, so that bytes which arrived can be told from those that did not. Reading 01
  // 02 into the low half gives 0x0201 there on a little-endian machine.
  int value = 0x55555555;
  errno = 0;
  try {
    source.m_Reader >> value;
    FAIL() << "read past the end";
  } catch (omi_FatalError const& e) {
    EXPECT_STREQ(e.GetMessage(), kBroken);
  }
  // A failed read does not give its bytes back: the position stands at the end, and a retry would
  // not see them again.
  EXPECT_EQ(source.m_Buffer.m_Position, 2u);
  EXPECT_EQ(value & 0xffff, 0x0201);  // the two bytes that came
}

// After 12 bytes written and 8 read, 4 are unread and 4 places are free at the end. Eight more fit
// only if the unread ones move to the front, giving position 0 and end 4 + 8 = 12.
TEST(DeviceQueueTest, UnreadBytesMoveToTheFrontToMakeRoom) {
  DevicePair pair(16);
  std::string const first = Counting(1, 12), second = Counting(20, 8);
  pair.m_Writer.PutArray(first.data(), 12);
  char taken[8];
  pair.m_Reader.GetArray(taken, 8);
  EXPECT_EQ(std::string(taken, 8), first.substr(0, 8));
  pair.m_Writer.PutArray(second.data(), 8);
  EXPECT_EQ(pair.m_Buffer.m_Position, 0u);
  EXPECT_EQ(pair.m_Buffer.m_End, 12u);
  char rest[12];
  pair.m_Reader.GetArray(rest, 12);
  EXPECT_EQ(std::string(rest, 12), first.substr(8) + second);
  char more;
  EXPECT_THROW(pair.m_Reader.Get(more), omi_FatalError);
}

TEST(DeviceQueueTest, AFullBufferWithNothingReadOverflowsOnTheNextByte) {
  DevicePair pair(16);
  std::string const bytes = Counting(1, 16);
  pair.m_Writer.PutArray(bytes.data(), 16);
  try {
    pair.m_Writer.Put('x');
    FAIL() << "no overflow";
  } catch (omi_FatalError const& e) {
    EXPECT_STREQ(e.GetMessage(), "buffer overflow in oMemoryDevice");
    EXPECT_EQ(e.GetNumber(), 0);
  }
  // The byte that overflowed must not have damaged what was waiting: the 16 bytes are still unread
  // and in order.
  EXPECT_EQ(pair.Unread(), bytes);
}

// Each round writes 8 + 4 + 2 = 14 of the 16 bytes and reads them again. The two bytes left over
// cannot hold the next double, so from the second round on the space has to be reused.
TEST(DeviceQueueTest, AllReadResetsTheBufferAndValuesCrossTheWrap) {
  DevicePair pair(16);
  for (int round = 0; round < 10; ++round) {
    double const d = round * 1.5;
    int const i = -round;
    short const s = static_cast<short>(round * 1000);
    pair.m_Writer.Put(d);
    pair.m_Writer.Put(i);
    pair.m_Writer.Put(s);
    double gd = 0;
    int gi = 0;
    short gs = 0;
    pair.m_Reader >> gd >> gi >> gs;
    EXPECT_EQ(gd, d);
    EXPECT_EQ(gi, i);
    EXPECT_EQ(gs, s);
  }
}

// A derived device that cuts the stream into 3-byte buffers, so that every
// multi-byte value crosses buffer boundaries, and swaps with shortSwap.
class ChunkDevice : public bio_Idevice {
 public:
  explicit ChunkDevice(std::string const& bytes) : bio_Idevice(nullptr), m_Chunk(3), m_Bytes(bytes) {}
  void Release() override { ++m_Released; }
  // Hands out the next window of up to three bytes, with the position at its start. Thirteen bytes
  // come as 3, 3, 3, 3 and 1. The device owns the buffer and refills the same one, so the previous
  // window's contents are lost.
  bio_Buffer* NextBuffer() override {
    if (m_Taken >= m_Bytes.size()) return &m_Chunk;  // all read: an empty window
    size_t const n = std::min<size_t>(3, m_Bytes.size() - m_Taken);
    m_Bytes.copy(m_Chunk.m_Data, n, m_Taken);
    m_Taken += n;
    m_Chunk.m_Position = 0;
    m_Chunk.m_End = static_cast<unsigned>(n);
    return &m_Chunk;
  }
  int m_Released = 0;

 private:
  bio_Buffer m_Chunk;
  std::string m_Bytes;
  size_t m_Taken = 0;
};

class SwappingReader : public bio_IinternalFilter {
 public:
  using bio_IinternalFilter::bio_IinternalFilter;
  void Swapped(char* bytes, unsigned n) { shortSwap(bytes, n); }
};

TEST(DeviceQueueTest, DerivedDevicesRefillTheWindowAndShortSwapReverses) {
  // The explicit length is needed because the literal contains zero bytes. The first int takes the
  // whole first window and one byte of the second.
  ChunkDevice device(std::string("\x01\x00\x00\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99", 13));
  SwappingReader reader(device);
  int one = 0;
  reader >> one;
  EXPECT_EQ(one, 1);
  char swapped[9];
  reader.Swapped(swapped, 9);
  EXPECT_EQ(Hex(std::string(swapped, 9)), "998877665544332211");
  // Reading the thirteenth byte needs the fifth window, so at least four windows were finished
  // before it. The check leaves open whether the last one has been released too.
  EXPECT_GE(device.m_Released, 4);
  EXPECT_THROW(reader >> one, omi_FatalError);
}

}  // namespace
