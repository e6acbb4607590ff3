/*
 * Computes the checksum byte by byte, using a table of the combined effect of eight single-bit
 * steps.
 */
#include "utl/impl/utl_SectionChecksum.h"

namespace {

struct ChecksumTable {
  uint32_t entry[256];
  ChecksumTable() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      // For i = 1, seven plain shifts reach 0x80000000 and the eighth step gives 0x04C11DB7, which
      // becomes entry[1].
      for (int step = 0; step < 8; ++step) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      entry[i] = r;
    }
  }
};

}  // namespace

uint32_t utl_sectionChecksum(void const* data, size_t n) {
  static ChecksumTable const table;  // built once, thread-safe
  unsigned char const* p = static_cast<unsigned char const*>(data);
  uint32_t r = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) r = (r << 8) ^ table.entry[(r >> 24) ^ p[i]];
  return r;
}
