#ifndef UTL_IMPL_UTL_SECTIONCHECKSUM_H
#define UTL_IMPL_UTL_SECTIONCHECKSUM_H

#include <cstddef>
#include <cstdint>

// CRC-32/MPEG-2 of the bytes: polynomial 0x04C11DB7 most significant bit
// first, initial value 0xFFFFFFFF, no reflection, no final XOR. The
// 256-entry table is built once, on first use. Empty data gives 0xFFFFFFFF.
uint32_t utl_sectionChecksum(void const* data, size_t n);

#endif
