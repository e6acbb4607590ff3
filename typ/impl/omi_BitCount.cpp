/*
 * Counts bits by byte lookups in a table that is computed at compile time.
 */
#include "typ/omi_BitCount.h"

namespace {

constexpr std::array<uint32_t, 256> makeTable() {
  std::array<uint32_t, 256> table{};
  // The entry for i >> 1 is already filled: 5 (binary 101) gives 1 + table[2] = 2.
  for (unsigned i = 1; i < 256; ++i) table[i] = (i & 1u) + table[i >> 1];
  return table;
}

}  // namespace

constinit std::array<uint32_t, 256> const omi_BitCountTable = makeTable();

uint32_t omi_BitCount(uint32_t word) {
  return omi_BitCountTable[word & 0xFF] + omi_BitCountTable[(word >> 8) & 0xFF] +
         omi_BitCountTable[(word >> 16) & 0xFF] + omi_BitCountTable[word >> 24];
}
