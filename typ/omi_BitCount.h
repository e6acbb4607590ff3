#ifndef TYP_OMI_BITCOUNT_H
#define TYP_OMI_BITCOUNT_H

#include <array>
#include <cstdint>

#include "typ/plintor_api.h"

// Entry i is the number of 1 bits in the byte i.
PLINTOR_API extern std::array<uint32_t, 256> const omi_BitCountTable;

// The number of 1 bits in a 32-bit word: the table entries of its four bytes
// added up.
PLINTOR_API uint32_t omi_BitCount(uint32_t word);

#endif
