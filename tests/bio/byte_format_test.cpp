// Both stream formats byte for byte against Python's struct.pack, and every
// row read back through the partner filter.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bio/bio_IOmemFilter.h"
#include "bio/bio_IexternalMemFilter.h"
#include "bio/bio_OexternalMemFilter.h"
#include "bio_streams.h"
#include "vessik/mem_Alloc.h"
#include "vessik/omi_FatalError.h"

namespace {

// One row carries the value twice over, as Python text for the expected bytes and as closures for
// the C++ side. The closures take the base classes bio_Ofilter and bio_Ifilter, so the same row
// runs over the device, growable and external-memory filters.
struct Row {
  std::string name;
  std::string natural;   // Python expression of the natural bytes
  std::string external;  // and of the external-memory bytes
  std::function<void(bio_Ofilter&)> write;
  std::function<void(bio_Ifilter&)> check;  // reads the row back
};

// Compares bit patterns instead of values. With == a -0.0 that came back as 0.0 would pass,
// although the sign bit was lost. T has to be a plain type without padding for this to be
// meaningful.
template <class T>
bool Same(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Builds the row of one scalar. The byte order sign is part of the format here ("<d"), whereas
// Array adds it itself. The lambdas capture by value because the row outlives this call.
template <class T>
Row Single(std::string name, T value, std::string naturalFormat, std::string externalFormat, std::string pyValue) {
  return Row{name,
             "struct.pack('" + naturalFormat + "', " + pyValue + ")",
             "struct.pack('" + externalFormat + "', " + pyValue + ")",
             [value](bio_Ofilter& out) { out.Put(value); },
             [value, name](bio_Ifilter& in) {
               T got{};
               in >> got;
               EXPECT_TRUE(Same(got, value)) << name;
             }};
}

// Builds the row of a counted array. The formats are bare letters, since the element count has to
// stand between the byte order and the letter: three shorts give "<3h", 6 bytes, in the natural
// format and "<3i", 12 bytes, in the external one. No length is written in front of the elements,
// so the reader must already know it.
template <class T>
Row Array(std::string name, std::vector<T> values, std::string naturalFormat, std::string externalFormat,
          std::string pyValues) {
  std::string const n = std::to_string(values.size());
  return Row{name,
             "struct.pack('<" + n + naturalFormat + "', " + pyValues + ")",
             "struct.pack('<" + n + externalFormat + "', " + pyValues + ")",
             [values](bio_Ofilter& out) {
               // PutArray needs contiguous elements of type T. A vector<bool> packs its bits and
               // has no bool array to point at, so the values are copied into a real one first.
               std::unique_ptr<T[]> copy(new T[values.size()]);
               std::copy(values.begin(), values.end(), copy.get());
               out.PutArray(copy.get(), static_cast<unsigned>(values.size()));
             },
             [values, name](bio_Ifilter& in) {
               // The trailing parentheses zero the array, so elements that the filter leaves alone
               // compare as zero and not as leftover memory.
               std::unique_ptr<T[]> got(new T[values.size()]());
               in.GetArray(got.get(), static_cast<unsigned>(values.size()));
               // Naming T turns both arguments into plain values, also where a vector<bool>
               // element arrives as a proxy object.
               for (size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(Same<T>(got[i], values[i])) << name << " " << i;
             }};
}

// A string travels as a four-byte length and its characters, without the terminating zero: "abc"
// is 03 00 00 00 61 62 63, and the empty string is four zero bytes. The text is pasted between
// quotes into the Python expression, so it must not contain a quote or a backslash.
Row Text(std::string name, char const* text) {
  std::string const s = text;
  std::string const py = "struct.pack('<i', " + std::to_string(s.size()) + ") + b'" + s + "'";
  return Row{name, py, py, [s](bio_Ofilter& out) { out.Put(s.c_str()); },
             [s, name](bio_Ifilter& in) {
               // The filter allocates the string and the caller owns it, hence the mem_Free below.
               // The empty string must also come back as an allocated string and not as null.
               char* got = nullptr;
               in >> got;
               ASSERT_NE(got, nullptr);
               EXPECT_EQ(std::string(got), s) << name;
               mem_Free(got);
             }};
}

// A complex is its form as an int and two doubles, 20 bytes in both formats. Forms 0 and 1 send
// the pair as given. Form 2 sends modulus and argument instead: (3, -4) goes out as 5.0 and
// atan2(-4, 3), which is why the caller passes the Python values separately.
Row Complex(std::string name, omi_complex c, std::string pyFirst, std::string pySecond) {
  std::string const py = "struct.pack('<idd', " + std::to_string(c.GetForm()) + ", " + pyFirst + ", " + pySecond + ")";
  return Row{name, py, py, [c](bio_Ofilter& out) { out << c; },
             [c, name](bio_Ifilter& in) {
               omi_complex got;
               in >> got;
               // The form is compared first because it decides what the two doubles mean in the
               // branches below.
               EXPECT_EQ(got.GetForm(), c.GetForm()) << name;
               if (c.GetForm() == 2) {
                 // Stored as written: the converted modulus and argument.
                 EXPECT_TRUE(Same(got.GetReal(), c.ConvertedModulus())) << name;
                 EXPECT_TRUE(Same(got.GetImag(), c.ConvertedArgument())) << name;
               } else {
                 EXPECT_TRUE(Same(got.GetReal(), c.GetReal())) << name;
                 EXPECT_TRUE(Same(got.GetImag(), c.GetImag())) << name;
                 EXPECT_TRUE(Same(got.GetModulus(), c.GetModulus())) << name;
               }
             }};
}

// The tests and the suite's set-up each call this and match rows to Python's bytes by index, so
// the order has to be the same on each call. The two formats differ where a short or unsigned
// short is widened to four bytes ("<h" against "<i"). The char rows expect a signed char, as -128
// for CHAR_MIN shows.
std::vector<Row> Rows() {
  // The extremes go through PyFloat so that the Python side gets the same double; a rounded
  // decimal would change the expected bytes.
  double const dmax = DBL_MAX, dlow = -DBL_MAX, dtiny = std::numeric_limits<double>::denorm_min(),
               dinf = HUGE_VAL;
  float const fmax = FLT_MAX, flow = -FLT_MAX, ftiny = std::numeric_limits<float>::denorm_min(), fninf = -HUGE_VALF;
  return {
      Single("double max", dmax, "<d", "<d", PyFloat(dmax)),
      Single("double lowest", dlow, "<d", "<d", PyFloat(dlow)),
      Single("double denorm min", dtiny, "<d", "<d", PyFloat(dtiny)),
      Single("double inf", dinf, "<d", "<d", PyFloat(dinf)),
      Single("double -0", -0.0, "<d", "<d", "-0.0"),
      Single("float max", fmax, "<f", "<f", PyFloat(fmax)),
      Single("float lowest", flow, "<f", "<f", PyFloat(flow)),
      Single("float denorm min", ftiny, "<f", "<f", PyFloat(ftiny)),
      Single("float -inf", fninf, "<f", "<f", PyFloat(fninf)),
      Single("unsigned 0", 0u, "<I", "<I", "0"),
      Single("unsigned max", UINT_MAX, "<I", "<I", "4294967295"),
      Single("int min", INT_MIN, "<i", "<i", "-2147483648"),
      Single("int max", INT_MAX, "<i", "<i", "2147483647"),
      Single("int 1", 1, "<i", "<i", "1"),
      Single("unsigned short 0", static_cast<unsigned short>(0), "<H", "<I", "0"),
      Single("unsigned short max", static_cast<unsigned short>(USHRT_MAX), "<H", "<I", "65535"),
      Single("unsigned short 65534", static_cast<unsigned short>(65534), "<H", "<I", "65534"),
      Single("short min", static_cast<short>(SHRT_MIN), "<h", "<i", "-32768"),
      Single("short max", static_cast<short>(SHRT_MAX), "<h", "<i", "32767"),
      Single("short -2", static_cast<short>(-2), "<h", "<i", "-2"),
      Single("unsigned char 0", static_cast<unsigned char>(0), "<B", "<B", "0"),
      Single("unsigned char max", static_cast<unsigned char>(UCHAR_MAX), "<B", "<B", "255"),
      Single("char min", static_cast<char>(CHAR_MIN), "<b", "<b", "-128"),
      Single("char max", static_cast<char>(CHAR_MAX), "<b", "<b", "127"),
      Single("bool false", false, "<?", "<B", "0"),
      Single("bool true", true, "<?", "<B", "1"),
      Text("string abc", "abc"),
      Text("empty string", ""),
      Array("double array", std::vector<double>{dlow, 0.5, dmax}, "d", "d", PyFloat(dlow) + ", 0.5, " + PyFloat(dmax)),
      Array("float array", std::vector<float>{flow, 0.25f}, "f", "f", PyFloat(flow) + ", 0.25"),
      Array("unsigned array", std::vector<unsigned>{0u, UINT_MAX}, "I", "I", "0, 4294967295"),
      Array("int array", std::vector<int>{INT_MIN, -1, INT_MAX}, "i", "i", "-2147483648, -1, 2147483647"),
      Array("unsigned short array", std::vector<unsigned short>{0, 65534, 65535}, "H", "I", "0, 65534, 65535"),
      Array("short array", std::vector<short>{-32768, -2, 32767}, "h", "i", "-32768, -2, 32767"),
      Array("unsigned char array", std::vector<unsigned char>{0, 127, 255}, "B", "B", "0, 127, 255"),
      Array("char array", std::vector<char>{'a', '\0', static_cast<char>(-1)}, "b", "b", "97, 0, -1"),
      Array("bool array", std::vector<bool>{true, false, true}, "?", "B", "1, 0, 1"),
      Complex("complex kind 0", omi_complex(1.0, 2.0, 0), "1.0", "2.0"),
      Complex("complex kind 1", omi_complex(2.0, 0.5, 1), "2.0", "0.5"),
      Complex("complex kind 2", omi_complex(3.0, -4.0, 2), "math.hypot(3.0, -4.0)", "math.atan2(-4.0, 3.0)"),
  };
}

// Python's bytes of every row, natural then external.
class ByteFormatTest : public ::testing::Test {
 protected:
  // Runs once before the suite's tests and hands over the expressions in a single PythonBytes
  // call. Each row adds two neighbouring entries, which Natural and External rely on: row 3 has
  // its natural bytes at index 6 and its external bytes at index 7.
  static void SetUpTestSuite() {
    std::vector<std::string> expressions;
    for (Row const& row : Rows()) {
      expressions.push_back(row.natural);
      expressions.push_back(row.external);
    }
    s_Expected = PythonBytes(expressions);
  }

  // The call to at() throws if Python returned fewer strings than expected, where operator[] would
  // read outside the vector.
  std::string Natural(size_t i) const { return s_Expected.at(2 * i); }
  std::string External(size_t i) const { return s_Expected.at(2 * i + 1); }

  // Static because gtest makes a new fixture object for each test, while the set-up fills this
  // once for the suite.
  static std::vector<std::string> s_Expected;
};

std::vector<std::string> ByteFormatTest::s_Expected;

// Drains the filter byte by byte. The filter reports the end of its data by throwing, so the
// exception is the normal way out of the loop. The bytes are gone from the filter afterwards.
std::string Remaining(bio_IOmemFilter& filter) {
  std::string rest;
  char c;
  try {
    for (;;) {
      filter.Get(c);
      rest += c;
    }
  } catch (omi_FatalError const&) {
  }
  return rest;
}

TEST_F(ByteFormatTest, DeviceFilterWritesTheNaturalFormatAndReadsItBack) {
  std::vector<Row> const rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // A new pair for each row keeps one row's leftovers out of the next comparison.
    DevicePair pair(256);
    rows[i].write(pair.m_Writer);
    EXPECT_EQ(Hex(pair.Unread()), Natural(i)) << rows[i].name;
    rows[i].check(pair.m_Reader);
    // Nothing unread means that the row's reader took as many bytes as its writer produced. A
    // value check alone would miss bytes left behind.
    EXPECT_EQ(pair.Unread(), "") << rows[i].name;
  }
}

TEST_F(ByteFormatTest, IOmemFilterWritesTheNaturalFormatAndReadsItBack) {
  std::vector<Row> const rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // The size asked for is small next to the longest row, the double array with its 24 bytes, so
    // the rows also exercise growth.
    bio_IOmemFilter filter(8);
    rows[i].write(filter);
    bio_IOmemFilter copy(8);
    std::string bytes;
    {
      // The bytes as a reader sees them, taken from a second filter so that
      // the first is read through the typed interface.
      rows[i].write(copy);
      bytes = Remaining(copy);
    }
    EXPECT_EQ(Hex(bytes), Natural(i)) << rows[i].name;
    rows[i].check(filter);
    EXPECT_EQ(Remaining(filter), "") << rows[i].name;
  }
}

TEST_F(ByteFormatTest, ExternalFiltersWriteTheExternalFormatAndReadItBack) {
  std::vector<Row> const rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    bio_OexternalMemFilter out(0);
    rows[i].write(out);
    unsigned size = 0;
    char const* data = out.GetBuffer(size);
    // Built with an explicit size because the data contains zero bytes, at which a C string would
    // stop.
    std::string const bytes(data, size);
    EXPECT_EQ(Hex(bytes), External(i)) << rows[i].name;
    bio_IexternalMemFilter in(const_cast<char*>(data), size);
    rows[i].check(in);
    char c;
    // One more byte must fail to read, which shows that the row consumed the whole buffer.
    EXPECT_THROW(in.Get(c), omi_FatalError) << rows[i].name << ": bytes left over";
  }
}

TEST(ByteFormatMixTest, ExternalBoolsAreNormalisedOnWriteAndNonZeroReadsTrue) {
  bool values[3] = {true, false, true};
  unsigned char raw[3];
  std::memcpy(raw, values, 3);
  bio_OexternalMemFilter out(0);
  out.PutArray(values, 3);
  unsigned size = 0;
  char const* data = out.GetBuffer(size);
  EXPECT_EQ(Hex(std::string(data, size)), "010001");
  // 2 and 0x80 are non-zero bytes other than 1, so a reader that tested for 1 or looked at the
  // lowest bit would fail here.
  char bytes[3] = {2, 0, static_cast<char>(0x80)};
  bio_IexternalMemFilter in(bytes, 3);
  // Each element starts as the opposite of what is expected, so an element the reader skips shows
  // up as a failure.
  bool got[3] = {false, true, false};
  in.GetArray(got, 3);
  EXPECT_TRUE(got[0]);
  EXPECT_FALSE(got[1]);
  EXPECT_TRUE(got[2]);
}

TEST(ByteFormatMixTest, ExternalShortReadInTheNaturalFormatLeavesTheReaderTwoBytesOutOfStep) {
  bio_OexternalMemFilter out(0);
  short const s = -2;
  int const next = 7;
  out.Put(s);
  out.Put(next);
  unsigned size = 0;
  char const* data = out.GetBuffer(size);
  // The short was widened to four bytes, FE FF FF FF, and the int follows as 07 00 00 00. The
  // natural reader takes FE FF as -2 and starts the int two bytes too early.
  ASSERT_EQ(size, 8u);
  DeviceReader natural(std::string(data, size));
  short gotShort = 0;
  int gotInt = 0;
  natural.m_Reader >> gotShort >> gotInt;
  EXPECT_EQ(gotShort, -2);
  EXPECT_EQ(gotInt, 0x0007ffff);  // FF FF 07 00: two bytes of the short, two of the int
  EXPECT_EQ(Hex(std::string(natural.m_Buffer.m_Data + natural.m_Buffer.m_Position,
                            natural.m_Buffer.m_End - natural.m_Buffer.m_Position)),
            "0000");
  // The partner filter reads the same bytes in step, so the difference lies in the choice of
  // reader and not in the data.
  bio_IexternalMemFilter external(const_cast<char*>(data), size);
  external >> gotShort >> gotInt;
  EXPECT_EQ(gotShort, -2);
  EXPECT_EQ(gotInt, 7);
}

TEST(ByteFormatMixTest, TypedOperatorsAndNewValueReaders) {
  bio_IOmemFilter filter(16);
  filter << 5 << 2.5;
  filter.Put(true);
  filter.Put(static_cast<unsigned short>(9));
  int* i = nullptr;
  double* d = nullptr;
  bool* b = nullptr;
  unsigned short* us = nullptr;
  // Reading into a null pointer makes the filter allocate the value. The order must repeat that of
  // the writes, since the stream holds no type marks. The 4 + 8 + 1 + 2 bytes are then used up,
  // which the failing read at the end depends on.
  filter >> i >> d >> b >> us;
  ASSERT_TRUE(i && d && b && us);
  EXPECT_EQ(*i, 5);
  EXPECT_EQ(*d, 2.5);
  EXPECT_TRUE(*b);
  EXPECT_EQ(*us, 9);
  mem_Free(i);
  mem_Free(d);
  mem_Free(b);
  mem_Free(us);
  // The address of the filter merely serves as some non-null value and is not dereferenced. The
  // failed read has to replace it with null, so that the caller is not left with a pointer it
  // might free.
  float* f = reinterpret_cast<float*>(&filter);  // not null before the read
  EXPECT_THROW(filter >> f, omi_FatalError);
  EXPECT_EQ(f, nullptr);
}

}  // namespace
