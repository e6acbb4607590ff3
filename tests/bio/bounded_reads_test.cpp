// Every reader on data that ends too soon or lies about its lengths: the
// broken-connection error, nothing read beyond the end, nothing leaked.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "allocation_failure.h"
#include "bio/bio_IOmemFilter.h"
#include "bio/bio_IexternalMemFilter.h"
#include "bio_streams.h"
#include "vessik/mem_Alloc.h"
#include "vessik/omi_FatalError.h"

namespace {

char const kBroken[] = "The other side of the connection exited breaking the socket connection";
char const kSizeError[] = "bio: a length or size beyond 32 bits";

// One reader over a copy of the given bytes, of each kind. The memory
// filters get exactly the bytes (the external block is allocated to size,
// so that AddressSanitizer sees any read past it).
class Source {
 public:
  virtual ~Source() = default;
  virtual bio_Ifilter& Reader() = 0;
};

class DeviceSource : public Source {
 public:
  explicit DeviceSource(std::string const& bytes) : m_Reader(bytes) {}
  bio_Ifilter& Reader() override { return m_Reader.m_Reader; }

 private:
  DeviceReader m_Reader;
};

class IOmemSource : public Source {
 public:
  explicit IOmemSource(std::string const& bytes) : m_Filter(16) {
    // The bytes go in through the filter's own PutArray, so the object that is read is also the
    // one that was written.
    m_Filter.PutArray(bytes.data(), static_cast<unsigned>(bytes.size()));
  }
  bio_Ifilter& Reader() override { return m_Filter; }

 private:
  bio_IOmemFilter m_Filter;
};

class ExternalSource : public Source {
 public:
  explicit ExternalSource(std::string const& bytes)
      : m_Block(new char[bytes.size()]), m_Filter((bytes.copy(m_Block.get(), bytes.size()), m_Block.get()),
                                                  static_cast<unsigned>(bytes.size())) {}
  bio_Ifilter& Reader() override { return m_Filter; }

 private:
  // Must stay declared before m_Filter, whose initializer copies the bytes into this block and
  // then takes its address. This order also destroys the filter before the block it points into.
  std::unique_ptr<char[]> m_Block;
  bio_IexternalMemFilter m_Filter;
};

typedef std::function<std::unique_ptr<Source>(std::string const&)> Maker;

// One way to build a source, with the flags that change what a test expects: external picks the
// outcome for shorts, and memory keeps the device out of the allocation count.
struct Kind {
  char const* name;
  Maker make;
  bool external;  // shorts take 4 bytes
  bool memory;    // knows the bytes left
};

Kind const kKinds[] = {
    {"device", [](std::string const& b) { return std::unique_ptr<Source>(new DeviceSource(b)); }, false, false},
    {"IOmem", [](std::string const& b) { return std::unique_ptr<Source>(new IOmemSource(b)); }, false, true},
    {"external", [](std::string const& b) { return std::unique_ptr<Source>(new ExternalSource(b)); }, true, true},
};

// The four bytes of v, lowest first, as the length prefix of the test strings: 10 gives 0a 00 00
// 00, and -1 gives ff ff ff ff. The cast to unsigned keeps the shifts well defined for negative
// lengths.
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
  return s;
}

struct Case {
  char const* name;
  std::string bytes;
  std::function<void(bio_Ifilter&)> read;
  char const* error;  // the message expected, or null for none
};

void ReadText(bio_Ifilter& in) {
  // Starts as a non-null address that is never dereferenced, so a reader that clears or sets the
  // pointer before it fails is noticed.
  char* text = reinterpret_cast<char*>(&in);  // must stay as it was on a throw
  char* const before = text;
  try {
    in >> text;
  } catch (...) {
    EXPECT_EQ(text, before);
    // Passed on so that the caller can compare the message; the free below is reached only after a
    // successful read.
    throw;
  }
  mem_Free(text);
}

TEST(BoundedReadsTest, EveryReaderStopsAtTheEndOfItsData) {
  // Byte strings with embedded zeros carry an explicit length, since a plain literal would end at
  // its first NUL. In the last case UINT_MAX doubles need 34359738360 bytes, which 32 bits would
  // cut to 4294967288, and the target is a single double, so the error has to come before anything
  // is stored.
  Case const cases[] = {
      {"int from 2 bytes", "\x01\x02", [](bio_Ifilter& in) { int v; in.Get(v); }, kBroken},
      {"double from 7 bytes", std::string(7, 'x'), [](bio_Ifilter& in) { double v; in.Get(v); }, kBroken},
      {"char from nothing", "", [](bio_Ifilter& in) { char v; in.Get(v); }, kBroken},
      {"int array short of 1 byte", std::string(11, 'x'),
       [](bio_Ifilter& in) { int v[3]; in.GetArray(v, 3); }, kBroken},
      {"GetChars past the end", "abc", [](bio_Ifilter& in) { char b[4]; char* p = b; in.GetChars(p, 4); }, kBroken},
      {"string length -1", Le32(-1) + "abc", ReadText, kBroken},
      {"string length INT_MIN", Le32(INT_MIN), ReadText, kBroken},
      {"string length beyond the data", Le32(10) + "abc", ReadText, kBroken},
      {"string length INT_MAX", Le32(INT_MAX) + "abc", ReadText, kBroken},
      {"string length from 3 bytes", std::string("\x03\x00\x00", 3), ReadText, kBroken},
      {"string that fits", Le32(3) + "abc", ReadText, nullptr},
      {"bool byte 2", "\x02", [](bio_Ifilter& in) { bool v = false; in.Get(v); EXPECT_TRUE(v); }, nullptr},
      {"bool array bytes 2 0 255", std::string("\x02\x00\xff", 3),
       [](bio_Ifilter& in) {
         bool v[3];
         in.GetArray(v, 3);
         // Bytes other than 0 and 1 must arrive as true, hence 2 and 255 around a 0.
         EXPECT_TRUE(v[0]);
         EXPECT_FALSE(v[1]);
         EXPECT_TRUE(v[2]);
       },
       nullptr},
      {"count times size beyond 32 bits", "abcd", [](bio_Ifilter& in) { double v; in.GetArray(&v, UINT_MAX); },
       kSizeError},
  };
  for (Kind const& kind : kKinds) {
    for (Case const& c : cases) {
      // A new source for each case, since a read moves the filter's position and a failed one may
      // leave it anywhere.
      std::unique_ptr<Source> source = kind.make(c.bytes);
      SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
      if (!c.error) {
        EXPECT_NO_THROW(c.read(source->Reader()));
        continue;
      }
      try {
        c.read(source->Reader());
        ADD_FAILURE() << "no error";
      } catch (omi_FatalError const& e) {
        EXPECT_STREQ(e.GetMessage(), c.error);
      }
    }
  }
}

TEST(BoundedReadsTest, ShortsTakeTheirFormatWidth) {
  for (Kind const& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // Three bytes tell the two widths apart: a 2-byte read takes fe ff, which is -2, and leaves
    // one over, while a 4-byte read comes up one short.
    std::unique_ptr<Source> source = kind.make("\xfe\xff\xff");
    short s = 0;
    if (kind.external) {
      EXPECT_THROW(source->Reader().Get(s), omi_FatalError);
    } else {
      source->Reader().Get(s);
      EXPECT_EQ(s, -2);
    }
  }
}

TEST(BoundedReadsTest, MemoryFiltersRejectABadLengthBeforeAllocating) {
  for (Kind const& kind : kKinds) {
    if (!kind.memory) continue;  // a device cannot know how much is coming
    SCOPED_TRACE(kind.name);
    // The empty source gives the baseline: reading an int from it fails with the same kind of
    // error and no length involved. Both sources are built before the counting starts, so their
    // own allocations stay out of it.
    std::unique_ptr<Source> empty = kind.make("");
    std::unique_ptr<Source> source = kind.make(Le32(1 << 30) + "abc");
    // Only the error's message is allocated, as for any read past the end.
    uint64_t const errorOnly = CountAllocations([&] {
      int v;
      EXPECT_THROW(empty->Reader().Get(v), omi_FatalError);
    });
    char* text = nullptr;
    uint64_t const badLength = CountAllocations([&] { EXPECT_THROW(source->Reader() >> text, omi_FatalError); });
    // A reader that allocated the claimed 1 GiB before checking it against the 3 bytes left would
    // show a higher count here.
    EXPECT_EQ(badLength, errorOnly);
    EXPECT_EQ(text, nullptr);
  }
}

TEST(BoundedReadsTest, AFailedAllocationThrowsBadAllocAndLeavesNothing) {
  for (Kind const& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // A string and then an int, 11 bytes in all; the int begins at offset 7 and so is not aligned
    // in the data.
    std::string const bytes = Le32(3) + "abc" + Le32(42);
    FailEachAllocation(
        [&] {
          // The source is built, read and its results freed within the lambda, so each run starts
          // from the same state and owes nothing to an earlier one.
          std::unique_ptr<Source> source = kind.make(bytes);
          char* text = nullptr;
          source->Reader() >> text;
          EXPECT_STREQ(text, "abc");
          mem_Free(text);
          // Starts non-null, at the address of text, so the reader has to replace it whatever it
          // held before; mem_Free below must get the block the reader made.
          int* p = reinterpret_cast<int*>(&text);
          source->Reader() >> p;
          EXPECT_EQ(*p, 42);
          mem_Free(p);
        },
        [] {});
  }
}

TEST(BoundedReadsTest, AStringLongerThanOneChunkArrivesWhole) {
  std::string const text(300000, 'q');
  std::string const bytes = Le32(static_cast<int>(text.size())) + text;
  for (Kind const& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<Source> source = kind.make(bytes);
    char* got = nullptr;
    source->Reader() >> got;
    // Stops the test here on null, because the next line builds a std::string from the pointer.
    // That comparison also checks the terminator, as a NUL missing or too early would change the
    // length from 300000.
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::string(got), text);
    mem_Free(got);
  }
}

}  // namespace
