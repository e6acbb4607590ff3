/*
 * Reports memory sizes and processor features from the platform layer and the CPUID instruction.
 * The functions that return text fill the caller's buffer, which must hold 1024 bytes for memory
 * sizes, 48 for the model and 13 for the vendor.
 */
#include "utl/utl_ProcessorInfo.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "plat/plat_Cpuid.h"
#include "plat/plat_Host.h"

namespace {

constexpr size_t kMemoryTextSize = 1024;

bool VendorIs(char const* vendor) {
  char id[13];
  utl_getVendorId(id);
  return std::strcmp(id, vendor) == 0;
}

// The registers come as EAX, EBX, ECX and EDX, so reg 3 with bit 26 tests bit 26 of EDX.
int Bit(uint32_t leaf, int reg, int bit) {
  uint32_t regs[4];
  plat_cpuid(leaf, regs);
  return static_cast<int>((regs[reg] >> bit) & 1u);
}

constexpr int kEcx = 2, kEdx = 3;

}  // namespace

int utl_getPhysicalMemoryInBytes(uint64_t* bytes) {
  auto const total = plat_getPhysicalMemoryBytes();
  if (!total) return -1;
  *bytes = *total;
  return 0;
}

char* utl_getPhysicalMemoryBase(char* buffer) {
  // The shift by 20 divides by 1048576: 8589934592 bytes are written as 8192 MB. An unknown size
  // gives an empty string.
  auto const total = plat_getPhysicalMemoryBytes();
  if (total)
    std::snprintf(buffer, kMemoryTextSize, "%" PRIu64 " MB", *total >> 20);
  else
    buffer[0] = '\0';
  return buffer;
}

char* utl_getVirtualMemoryBase(char* buffer) {
  auto const total = plat_getVirtualMemoryBytes();
  if (total)
    std::snprintf(buffer, kMemoryTextSize, "%" PRId64 " MB", *total >> 20);
  else
    buffer[0] = '\0';
  return buffer;
}

char* utl_getProcessorModel(char* buffer) {
  // Zeroed first, so a processor without these leaves yields an empty string.
  std::memset(buffer, 0, 48);
  uint32_t regs[4];
  // The brand string needs all three leaves; plat_cpuid refuses a leaf past
  // the processor's highest extended leaf.
  if (!plat_cpuid(0x80000004u, regs)) return buffer;
  for (uint32_t i = 0; i < 3; ++i) {
    plat_cpuid(0x80000002u + i, regs);
    std::memcpy(buffer + 16 * i, regs, 16);
  }
  return buffer;
}

char* utl_getVendorId(char* buffer) {
  uint32_t regs[4];
  plat_cpuid(0, regs);
  // CPUID leaf 0 gives the text in the order EBX, EDX, ECX: Genu, ineI, ntel.
  std::memcpy(buffer, &regs[1], 4);
  std::memcpy(buffer + 4, &regs[3], 4);
  std::memcpy(buffer + 8, &regs[2], 4);
  buffer[12] = '\0';
  return buffer;
}

int utl_isIntelCore() { return VendorIs("GenuineIntel") ? 1 : 0; }

int utl_isAMDCore() { return VendorIs("AuthenticAMD") ? 1 : 0; }

int utl_hasSSEsupport() { return Bit(1, kEdx, 25); }

int utl_hasSSE2support() { return Bit(1, kEdx, 26); }

int utl_hasSSE3support() { return Bit(1, kEcx, 0); }

// The vendor is tested first, so the extended leaf is read on AMD processors only.
int utl_has3DNOWsupport() { return utl_isAMDCore() && Bit(0x80000001u, kEdx, 31) ? 1 : 0; }

int utl_isP4Compat() { return utl_hasSSE2support(); }
