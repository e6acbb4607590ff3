// The growable filter, the block chain of the external-memory writer and its
// reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bio/bio_IOmemFilter.h"
#include "bio/bio_IexternalMemFilter.h"
#include "bio/bio_OexternalMemFilter.h"
#include "vessik/omi_FatalError.h"

namespace {

// Exposes the filters' block fields.
class IOmemProbe : public bio_IOmemFilter {
 public:
  using bio_IOmemFilter::bio_IOmemFilter;
  // Measures the storage, not the bytes written.
  size_t Capacity() const { return static_cast<size_t>(m_End - m_Start); }
  size_t ReadOffset() const { return static_cast<size_t>(m_ReadPosition - m_Start); }
};

class ExternalProbe : public bio_OexternalMemFilter {
 public:
  using bio_OexternalMemFilter::bio_OexternalMemFilter;
  // The distance covers the block's header too, so the room for data is smaller by
  // e_BlockHeaderSize.
  size_t BlockSize() const { return static_cast<size_t>(m_BlockEnd - m_Block); }
  unsigned EarlierBytes() const { return m_EarlierBytes; }
};

TEST(MemoryFiltersTest, IOmemGrowsByCapacityPlusNeedAndKeepsTheReadPosition) {
  IOmemProbe filter(16);
  filter.Put(11);
  int first = 0;
  filter >> first;
  EXPECT_EQ(first, 11);
  ASSERT_EQ(filter.ReadOffset(), 4u);
  char bytes[20];
  for (int i = 0; i < 20; ++i) bytes[i] = static_cast<char>('a' + i);
  // The sum 36 becomes 48. Four bytes have already been read, and the read position has to keep
  // that offset in the grown storage, or the next read would start at the wrong byte.
  filter.PutArray(bytes, 20);  // 4 + 20 > 16: 16 + 20 rounded up to 16
  EXPECT_EQ(filter.Capacity(), 48u);
  EXPECT_EQ(filter.ReadOffset(), 4u);
  char back[20];
  filter.GetArray(back, 20);
  EXPECT_EQ(std::memcmp(back, bytes, 20), 0);
  EXPECT_THROW(filter.Get(back[0]), omi_FatalError);
}

TEST(MemoryFiltersTest, IOmemWithSizeZeroGrowsInPagesOf4096) {
  IOmemProbe filter(0);
  EXPECT_EQ(filter.Capacity(), 4096u);
  std::vector<double> values(1000, 0.5);
  // 12096 bytes round up to three pages, 12288.
  filter.PutArray(values.data(), 1000);  // 8000 bytes: 4096 + 8000 rounded up
  EXPECT_EQ(filter.Capacity(), 12288u);
  std::vector<double> back(1000);
  filter.GetArray(back.data(), 1000);
  EXPECT_EQ(back, values);
}

TEST(MemoryFiltersTest, ExternalChainJoinsTwoMillionBytesInOrder) {
  unsigned const quantum = bio_OexternalMemFilter::e_BlockQuantum;
  unsigned const header = bio_OexternalMemFilter::e_BlockHeaderSize;
  ExternalProbe filter(0);
  EXPECT_EQ(filter.BlockSize(), quantum);
  unsigned const total = 2000000;
  for (unsigned i = 0; i < total; ++i) {
    // The i / 251 term shifts the pattern as it goes on, so that it does not simply repeat every
    // 256 bytes and a block joined at the wrong place is noticed.
    filter.Put(static_cast<unsigned char>(i * 7 + i / 251));
    // The first block is exactly full here, but a new one is started only when the next byte
    // arrives, so nothing counts as earlier yet.
    if (i + 1 == quantum - header) {
      EXPECT_EQ(filter.EarlierBytes(), 0u);
    }
  }
  EXPECT_EQ(filter.EarlierBytes(), quantum - header);  // the first block held its share
  unsigned size = 0;
  char const* data = filter.GetBuffer(size);
  ASSERT_EQ(size, total);
  // The join leaves one block that holds the data and a header, rounded up to whole quanta.
  EXPECT_EQ(filter.BlockSize(), (total + header + quantum - 1) / quantum * quantum);
  for (unsigned i = 0; i < total; ++i)
    ASSERT_EQ(static_cast<unsigned char>(data[i]), static_cast<unsigned char>(i * 7 + i / 251)) << i;

  // Writing goes on after the join, and a second join returns everything.
  filter.Put(0x01020304);
  // The pointer is fetched again because a write after the join may have moved the data to another
  // block.
  data = filter.GetBuffer(size);
  ASSERT_EQ(size, total + 4);
  EXPECT_EQ(std::memcmp(data + total, "\x04\x03\x02\x01", 4), 0);
  EXPECT_EQ(static_cast<unsigned char>(data[total - 1]),
            static_cast<unsigned char>((total - 1) * 7 + (total - 1) / 251));

  // The reader gets back what the join returned.
  bio_IexternalMemFilter in(const_cast<char*>(data), size);
  std::vector<unsigned char> back(total);
  in.GetArray(back.data(), total);
  for (unsigned i = 0; i < total; ++i) ASSERT_EQ(back[i], static_cast<unsigned char>(i * 7 + i / 251)) << i;
  int last = 0;
  in >> last;
  EXPECT_EQ(last, 0x01020304);
  EXPECT_THROW(in >> last, omi_FatalError);
}

TEST(MemoryFiltersTest, AnElementNeverStraddlesTwoBlocks) {
  unsigned const quantum = bio_OexternalMemFilter::e_BlockQuantum;
  unsigned const header = bio_OexternalMemFilter::e_BlockHeaderSize;
  ExternalProbe filter(1);
  std::vector<char> fill(quantum - header - 3, 'x');
  filter.PutArray(fill.data(), static_cast<unsigned>(fill.size()));
  // Three bytes left: no widened short fits, so the whole array goes to a
  // new block sized for all of it.
  std::vector<short> shorts(quantum / 4, -1);
  filter.PutArray(shorts.data(), static_cast<unsigned>(shorts.size()));
  // Earlier bytes count what was written, without the three left unused at the end of the first
  // block. The joined data therefore has no gap between the characters and the shorts.
  EXPECT_EQ(filter.EarlierBytes(), fill.size());
  EXPECT_EQ(filter.BlockSize(), 2u * quantum);  // 16 + 4 * 262144 rounded up
  unsigned size = 0;
  char const* data = filter.GetBuffer(size);
  ASSERT_EQ(size, fill.size() + 4 * shorts.size());
  bio_IexternalMemFilter in(const_cast<char*>(data), size);
  std::vector<char> backFill(fill.size());
  in.GetArray(backFill.data(), static_cast<unsigned>(backFill.size()));
  EXPECT_EQ(backFill, fill);
  std::vector<short> backShorts(shorts.size());
  in.GetArray(backShorts.data(), static_cast<unsigned>(backShorts.size()));
  EXPECT_EQ(backShorts, shorts);
}

TEST(MemoryFiltersTest, WritesPastThirtyTwoBitsThrowAndWriteNothing) {
  bio_IOmemFilter io(16);
  double d = 0;
  // The product 2^29 * 8 wraps to 0 in 32 bits, so a check made after the multiplication would see
  // an empty array. There is one double behind the pointer, so the throw has to come before the
  // elements are touched.
  EXPECT_THROW(io.PutArray(&d, 1u << 29), omi_FatalError);  // 2^32 bytes
  bio_OexternalMemFilter external(0);
  EXPECT_THROW(external.PutArray(&d, 1u << 29), omi_FatalError);
  short s = 0;
  // In their own size 2^30 shorts are 2^31 bytes and would still fit. It is the widened size,
  // 2^32, that has to be checked.
  EXPECT_THROW(external.PutArray(&s, 1u << 30), omi_FatalError);  // widened to 4 bytes each
  // Starts at 1 so that the 0 expected below must have been stored by GetBuffer.
  unsigned size = 1;
  external.GetBuffer(size);
  EXPECT_EQ(size, 0u);
  char c = 0;
  EXPECT_THROW(io.Get(c), omi_FatalError);
}

}  // namespace
