#ifndef PLAT_PLAT_HOST_H
#define PLAT_PLAT_HOST_H

#include <cstdint>
#include <optional>
#include <string>

// Questions about the machine and the process.

// The local date or time formatted by strftime into a buffer of 127
// characters; empty when the conversion fails.
std::string plat_formatLocalTime(char const* format);
// The host name (at most 255 bytes), or nothing when it cannot be read.
std::optional<std::string> plat_getHostName();
// The effective user's login name, or nothing when it cannot be read or is
// longer than 256 bytes.
std::optional<std::string> plat_getUserName();
// The number of processors online; 1 when the system reports none.
int plat_getProcessorCount();
// The highest clock speed of processor 0 in MHz: the cpufreq maximum of
// cpu0, else the "cpu MHz" of processor 0 in /proc/cpuinfo (rounded), else -1.
int plat_getProcessorSpeedMHz();
// The physical memory in bytes, or nothing.
std::optional<uint64_t> plat_getPhysicalMemoryBytes();
// The process's virtual address space in bytes: its address-space limit when
// one is set, else the architecture's user address space; nothing where
// neither is known.
std::optional<int64_t> plat_getVirtualMemoryBytes();

#endif
