/*
 * Checks four small helpers that share no state: a stopwatch, a decimal parser, a bucket hash and
 * an exception type. The tests concentrate on the edges callers can run into, such as stopping
 * twice, numbers too large for size_t, a bucket count of zero, and a message whose buffer changes
 * after construction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vessik/HashValue.h"
#include "vessik/omi_FatalError.h"
#include "vessik/omi_Timer.h"
#include "vessik/omi_strtoSizeT.h"

namespace {

TEST(Timer, AddsUpRunningSpansOnlyAndResetsToZero) {
  omi_Timer t;
  EXPECT_EQ(t.GetElapsedTime(), 0.0);
  t.Stop();  // stopping a stopped timer changes nothing
  EXPECT_EQ(t.GetElapsedTime(), 0.0);
  t.Start();
  double last = 0.0;
  // Two readings close together may fall in the same clock tick, so this spins until the running
  // timer shows a nonzero time to compare against.
  while ((last = t.GetElapsedTime()) == 0.0) {
  }
  for (int i = 0; i < 1000; ++i) {
    double now = t.GetElapsedTime();
    EXPECT_GE(now, last);
    last = now;
  }
  t.Start();  // already running: keeps its span
  // Had the second Start begun a new span, the reading could fall below last.
  EXPECT_GE(t.GetElapsedTime(), last);
  t.Stop();
  double stopped = t.GetElapsedTime();
  EXPECT_GE(stopped, last);
  EXPECT_EQ(t.GetElapsedTime(), stopped);
  t.Start();
  // Starting again adds to the stored total instead of replacing it.
  EXPECT_GE(t.GetElapsedTime(), stopped);
  t.Reset();
  EXPECT_EQ(t.GetElapsedTime(), 0.0);
  EXPECT_EQ(t.GetElapsedTime(), 0.0);  // Reset leaves it stopped
}

// Parsing ends at the first byte that is not a digit, so a sign or a leading space gives 0. The
// large rows need a 64-bit size_t, whose maximum is 18446744073709551615; one more must stay at
// SIZE_MAX rather than wrap to 0.
TEST(StrtoSizeT, ReadsLeadingDecimalDigitsAndSaturates) {
  struct {
    char const* text;
    size_t value;
  } const cases[] = {
      {"0", 0},
      {"42", 42},
      {"007", 7},
      {"", 0},
      {nullptr, 0},
      {"12ab", 12},
      {"3.9", 3},
      {"-5", 0},
      {"+5", 0},
      {" 5", 0},
      {"18446744073709551614", SIZE_MAX - 1},
      {"18446744073709551615", SIZE_MAX},
      {"18446744073709551616", SIZE_MAX},
      {"99999999999999999999999999", SIZE_MAX},
  };
  for (auto const& c : cases) EXPECT_EQ(omi_strtoSizeT(c.text), c.value) << (c.text ? c.text : "(null)");
}

TEST(HashValue, StaysBelowTheBucketCountAndSpreadsSequentialKeys) {
  unsigned const bucketCounts[] = {1, 2, 7, 64, 1000, 65537, UINT32_MAX};
  for (unsigned buckets : bucketCounts) {
    for (unsigned key = 0; key < 20000; ++key) {
      EXPECT_LT(HashValue(key, buckets), buckets);
      // The pointer is just a key and is not dereferenced. Steps of 16 imitate aligned blocks: key
      // 1 gives 0x7f0000000010.
      void* p = reinterpret_cast<void*>(uintptr_t(key) * 16 + 0x7f0000000000ull);
      EXPECT_LT(HashValue(p, buckets), buckets);
    }
    unsigned const top = UINT32_MAX;
    EXPECT_LT(HashValue(top, buckets), buckets);
  }
  // The key is 5 despite the variable's name; it is the bucket count that is zero, and the result
  // must then be 0 without a division.
  unsigned zero = 5;
  EXPECT_EQ(HashValue(zero, 0), 0u);

  // Sequential integers and aligned pointers fill 64 buckets evenly.
  std::vector<int> byInt(64), byPtr(64);
  // 6400 keys over 64 buckets average 100 each, and the checks below accept 51 to 149.
  for (unsigned key = 0; key < 64 * 100; ++key) {
    ++byInt[HashValue(key, 64)];
    // The low four bits of these addresses are zero. A hash that took the address modulo 64 would
    // reach just buckets 0, 16, 32 and 48.
    void* p = reinterpret_cast<void*>(uintptr_t(key) * 16);
    ++byPtr[HashValue(p, 64)];
  }
  for (int b = 0; b < 64; ++b) {
    EXPECT_GT(byInt[b], 50) << b;
    EXPECT_LT(byInt[b], 150) << b;
    EXPECT_GT(byPtr[b], 50) << b;
    EXPECT_LT(byPtr[b], 150) << b;
  }
}

TEST(FatalError, CarriesACopyOfItsMessageThroughCopiesAndThrows) {
  char message[] = "buffer overflow in oMemoryDevice";
  omi_FatalError e(message, 7);
  // Overwrites the caller's buffer but leaves its NUL, so an exception that had kept the pointer
  // would now show a row of x.
  std::memset(message, 'x', sizeof(message) - 1);
  EXPECT_STREQ(e.GetMessage(), "buffer overflow in oMemoryDevice");
  EXPECT_EQ(e.GetNumber(), 7);

  omi_FatalError other("other", 1);
  {
    omi_FatalError copy(e);
    // copy is destroyed at the end of this block, so other needs text that does not depend on it.
    other = copy;
  }
  EXPECT_STREQ(other.GetMessage(), "buffer overflow in oMemoryDevice");
  EXPECT_EQ(other.GetNumber(), 7);
  omi_FatalError& alias = other;
  // Self-assignment: freeing the old text before copying it would lose the message.
  other = alias;
  EXPECT_STREQ(other.GetMessage(), "buffer overflow in oMemoryDevice");

  try {
    // A null message reads back as "". Catching by value sends the object through its copy
    // constructor as well.
    throw omi_FatalError(nullptr, -3);
  } catch (omi_FatalError caught) {
    EXPECT_STREQ(caught.GetMessage(), "");
    EXPECT_EQ(caught.GetNumber(), -3);
  }
}

}  // namespace
