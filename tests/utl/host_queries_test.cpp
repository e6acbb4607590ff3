// The host queries against the system's own tools and files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "utl/utl_HostQueries.h"
#include "utl/utl_ProcessorInfo.h"
#include "utl_test_support.h"

namespace {

// Asks twice around the query, so that a second ticking over in between is
// no failure.
void ExpectClockText(char const* format, cow_String (*query)()) {
  // date and the query must use the same format and time zone, since the texts are compared as a
  // whole.
  std::string const command = std::string("date +") + format;
  auto const before = CommandLine(command);
  std::string const ours = query().c_str();
  auto const after = CommandLine(command);
  ASSERT_TRUE(before && after);
  EXPECT_TRUE(ours == *before || ours == *after) << ours << " vs " << *before << " / " << *after;
}

TEST(HostQueries, DateAndTimeAgreeWithDate) {
  ExpectClockText("%d-%b-%Y", utl_getDate);
  ExpectClockText("%H:%M:%S", utl_getTime);
}

// Across two turns of the second, the time never reads a second that the
// real-time clock has already left.
TEST(HostQueries, TimeNeverTrailsTheClock) {
  // Formats in local time, in the same form that utl_getTime is expected to return.
  auto text = [](std::time_t t) {
    std::tm local;
    localtime_r(&t, &local);
    char buffer[16];
    return std::string(buffer, std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local));
  };
  timespec start;
  clock_gettime(CLOCK_REALTIME, &start);
  for (;;) {
    timespec now;
    // The clock is read before the query, so the query may show this second or, if it turned in
    // between, the next one. With the clock at 10:00:00.999, 10:00:01 passes and 09:59:59 fails. A
    // source that is updated only at timer ticks can lag just after a turn, which is what the loop
    // looks for.
    clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds are compared, so the loop ends at the second turn, between one and two seconds
    // after the start.
    if (now.tv_sec >= start.tv_sec + 2) break;
    std::string const ours = utl_getTime().c_str();
    if (ours != text(now.tv_sec) && ours != text(now.tv_sec + 1)) {
      ADD_FAILURE() << ours << " read after the clock showed " << text(now.tv_sec);
      break;
    }
  }
}

TEST(HostQueries, NamesAgreeWithTheTools) {
  auto const host = CommandLine("hostname");
  ASSERT_TRUE(host);
  EXPECT_EQ(utl_getHostName().c_str(), *host);
  // id -un prints the name of the effective user, not that of the login session.
  auto const user = CommandLine("id -un");
  ASSERT_TRUE(user);
  EXPECT_EQ(utl_getUserName().c_str(), *user);
}

TEST(HostQueries, ProcessorCountAgreesWithGetconf) {
  auto const n = CommandLine("getconf _NPROCESSORS_ONLN");
  ASSERT_TRUE(n);
  EXPECT_EQ(utl_getNumberCpus(), std::stoi(*n));
  EXPECT_GE(utl_getNumberCpus(), 1);
}

// The value of the first "<key> : value" line of a /proc file, or nothing.
std::optional<std::string> ProcField(char const* file, std::string const& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // The prefix test only skips lines cheaply. The full comparison below is what keeps the key
    // "cpu" from matching "cpu MHz".
    if (line.rfind(key, 0) != 0) continue;
    size_t const colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string head = line.substr(0, colon);
    // If nothing but blanks precede the colon, npos + 1 wraps to 0 and the whole head is erased.
    head.erase(head.find_last_not_of(" \t") + 1);
    if (head != key) continue;
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t") + 1);
    return value;
  }
  return std::nullopt;
}

TEST(HostQueries, ClockSpeedReadsTheSameFilesInOrder) {
  int expected = -1;
  std::ifstream sysfs("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long long khz = 0;
  // The sysfs value is in kHz and is cut to whole MHz; a missing, unreadable or zero value falls
  // through to /proc/cpuinfo.
  if (sysfs >> khz && khz > 0) {
    expected = static_cast<int>(khz / 1000);
  } else if (auto mhz = ProcField("/proc/cpuinfo", "cpu MHz")) {
    // This source is already in MHz and is rounded, so 2399.998 gives 2400. If neither source
    // answers, the expected value stays -1.
    expected = static_cast<int>(std::lround(std::stod(*mhz)));
  }
  EXPECT_EQ(utl_getCpusClockSpeed(), expected);
}

TEST(HostQueries, PhysicalMemoryAgreesWithMeminfo) {
  auto const total = ProcField("/proc/meminfo", "MemTotal");
  ASSERT_TRUE(total);
  // stoull stops at the blank before the unit, so "16384 kB" reads as 16384.
  uint64_t const kib = std::stoull(*total);
  uint64_t bytes = 0;
  ASSERT_EQ(utl_getPhysicalMemoryInBytes(&bytes), 0);
  EXPECT_EQ(bytes, kib * 1024);
  char text[1024];
  EXPECT_EQ(utl_getPhysicalMemoryBase(text), text);
  // The shift drops any part of a megabyte: 16000000 kB gives 15625 MB, and one kB less gives
  // 15624 MB.
  EXPECT_EQ(std::string(text), std::to_string((kib * 1024) >> 20) + " MB");
}

TEST(HostQueries, VirtualMemoryIsTheAddressSpaceLimit) {
  char text[1024];
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  std::string expected;
  // The soft limit counts. Without one, x86-64 is expected to report 2^47 bytes, which is
  // 134217728 MB, and other processors an empty text.
  if (limit.rlim_cur != RLIM_INFINITY) {
    expected = std::to_string(static_cast<int64_t>(limit.rlim_cur) >> 20) + " MB";
  } else {
#if defined(__x86_64__)
    expected = std::to_string((int64_t{1} << 47) >> 20) + " MB";
#endif
  }
  EXPECT_EQ(std::string(utl_getVirtualMemoryBase(text)), expected);
}

TEST(HostQueries, SleepWaitsAndAnswersOne) {
  auto const start = std::chrono::steady_clock::now();
  EXPECT_EQ(utl_sleep(20), 1);
  // The steady clock cannot be set back, so a change of the system time during the wait does not
  // disturb the check.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  EXPECT_EQ(utl_sleep(0), 1);
  utl_InitializeWinsock();
}

}  // namespace
