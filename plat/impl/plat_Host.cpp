/*
 * Reports facts about the machine, the user and the local time, queried anew on each call from
 * libc, sysfs or procfs. A fact that cannot be had comes back as an empty value, except that the
 * processor count falls back to 1 and the speed to -1.
 */
#include "plat/plat_Host.h"

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

std::string plat_formatLocalTime(char const* format) {
  // time() reads the coarse clock, which trails the real one by up to a
  // tick: just after a second turns it still answers the one before.
  timespec ts;
  if (::clock_gettime(CLOCK_REALTIME, &ts) != 0) return std::string();
  std::time_t const now = ts.tv_sec;
  std::tm local;
  if (!::localtime_r(&now, &local)) return std::string();
  char buffer[127];
  // strftime returns 0 when the text and its terminator do not fit in 127 bytes, which gives an
  // empty string.
  size_t const n = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, n);
}

std::optional<std::string> plat_getHostName() {
  char buffer[256];
  if (::gethostname(buffer, sizeof buffer) != 0) return std::nullopt;
  // A name that was cut short may lack its terminator.
  buffer[sizeof buffer - 1] = '\0';
  return std::string(buffer);
}

std::optional<std::string> plat_getUserName() {
  long const hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<size_t>(hint) : 1024);
  struct passwd entry;
  struct passwd* found = nullptr;
  // ERANGE means the entry's strings did not fit, so the buffer doubles until it exceeds 1 MiB.
  // The name points into this buffer and is copied out before it goes away.
  for (;;) {
    int const rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
    if (rc != ERANGE || buffer.size() > (1u << 20)) break;
    buffer.resize(buffer.size() * 2);
  }
  if (!found || !found->pw_name) return std::nullopt;
  std::string name(found->pw_name);
  if (name.size() > 256) return std::nullopt;
  return name;
}

int plat_getProcessorCount() {
  long const n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

namespace {

// cpufreq's maximum of cpu0, in kHz.
std::optional<int> SysfsSpeedMHz() {
  std::ifstream in("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long long khz = 0;
  if (!(in >> khz) || khz <= 0) return std::nullopt;
  // Sysfs gives kHz: 3600000 becomes 3600 MHz.
  return static_cast<int>(khz / 1000);
}

// The "cpu MHz" line of processor 0, the first processor block.
std::optional<int> CpuinfoSpeedMHz() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  bool inFirst = false;
  while (std::getline(in, line)) {
    if (line.rfind("processor", 0) == 0) {
      // A second "processor" line means the first block had no speed, so the search stops instead
      // of reporting another processor's.
      if (inFirst) break;
      inFirst = true;
      continue;
    }
    if (!inFirst || line.rfind("cpu MHz", 0) != 0) continue;
    size_t const colon = line.find(':');
    if (colon == std::string::npos) return std::nullopt;
    char* end = nullptr;
    double const mhz = std::strtod(line.c_str() + colon + 1, &end);
    // Written as !(mhz > 0) so that NaN is refused too; the upper bound keeps the rounded value
    // within int.
    if (end == line.c_str() + colon + 1 || !(mhz > 0) || mhz > 1e9) return std::nullopt;
    return static_cast<int>(std::lround(mhz));
  }
  return std::nullopt;
}

}  // namespace

int plat_getProcessorSpeedMHz() {
  if (auto mhz = SysfsSpeedMHz()) return *mhz;
  if (auto mhz = CpuinfoSpeedMHz()) return *mhz;
  return -1;
}

std::optional<uint64_t> plat_getPhysicalMemoryBytes() {
  long const pages = ::sysconf(_SC_PHYS_PAGES);
  long const pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::nullopt;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

// The address-space limit applies if one is set and fits in int64_t; otherwise the answer is a
// fixed size per architecture, 2^47 bytes (128 TiB) on x86-64 and 2^48 (256 TiB) on AArch64.
std::optional<int64_t> plat_getVirtualMemoryBytes() {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur <= static_cast<rlim_t>(INT64_MAX))
    return static_cast<int64_t>(limit.rlim_cur);
#if defined(__x86_64__)
  return int64_t{1} << 47;
#elif defined(__aarch64__)
  return int64_t{1} << 48;
#else
  return std::nullopt;
#endif
}
