/*
 * Reports what the process itself has used: processor times and page faults come from getrusage,
 * memory sizes from /proc/self/status. A source that fails leaves its fields as plat_ProcessUsage
 * initialises them.
 */
#include "plat/plat_ProcessUsage.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

double Seconds(timeval const& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The kB value of a "Name:   123 kB" line of /proc/self/status, in bytes.
bool ReadStatusValue(char const* line, char const* name, uint64_t& bytes) {
  // True means the line bears this name, even if its number cannot be read; bytes then keeps its
  // value. "VmRSS:   123 kB" yields 125952.
  size_t const length = std::strlen(name);
  if (std::strncmp(line, name, length) != 0) return false;
  unsigned long long kilobytes = 0;
  if (std::sscanf(line + length, " %llu", &kilobytes) == 1) bytes = static_cast<uint64_t>(kilobytes) * 1024u;
  return true;
}

}  // namespace

void plat_getProcessTimes(double& userSeconds, double& systemSeconds) {
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) {
    userSeconds = systemSeconds = 0.0;
    return;
  }
  userSeconds = Seconds(usage.ru_utime);
  systemSeconds = Seconds(usage.ru_stime);
}

plat_ProcessUsage plat_getProcessUsage() {
  plat_ProcessUsage result;
  rusage usage{};
  if (::getrusage(RUSAGE_SELF, &usage) == 0) {
    result.m_UserSeconds = Seconds(usage.ru_utime);
    result.m_SystemSeconds = Seconds(usage.ru_stime);
    // Minor faults, served without disk access, and major ones are added together.
    result.m_PageFaults = static_cast<uint64_t>(usage.ru_minflt) + static_cast<uint64_t>(usage.ru_majflt);
  }
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return result;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    // The chain stops at the first name that matches, since a line carries just one value.
    ReadStatusValue(line, "VmHWM:", result.m_PeakResidentBytes) ||
        ReadStatusValue(line, "VmRSS:", result.m_ResidentBytes) ||
        ReadStatusValue(line, "VmPeak:", result.m_PeakVirtualBytes);
  }
  std::fclose(status);
  return result;
}

int plat_getProcessId() { return static_cast<int>(::getpid()); }
