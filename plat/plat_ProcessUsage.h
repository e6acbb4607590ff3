#ifndef PLAT_PLAT_PROCESSUSAGE_H
#define PLAT_PLAT_PROCESSUSAGE_H

#include <cstdint>

// The calling process's CPU times and memory counters.

struct plat_ProcessUsage {
  double m_UserSeconds = 0.0;
  double m_SystemSeconds = 0.0;
  // Bytes: the peak and current resident set (VmHWM, VmRSS) and the peak
  // virtual size (VmPeak); 0 where the system does not tell.
  uint64_t m_PeakResidentBytes = 0;
  uint64_t m_ResidentBytes = 0;
  uint64_t m_PeakVirtualBytes = 0;
  // Minor plus major page faults.
  uint64_t m_PageFaults = 0;
};

// User and system CPU seconds of the process; both 0 when the query fails.
void plat_getProcessTimes(double& userSeconds, double& systemSeconds);
// The CPU times, page faults and memory counters of the process. Counters
// that cannot be read stay 0.
plat_ProcessUsage plat_getProcessUsage();
// The process id.
int plat_getProcessId();

#endif
