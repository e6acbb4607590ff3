#ifndef COW_COW_KEYBIT_H
#define COW_COW_KEYBIT_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Branch bit of a map key at a depth of the digital search tree: which child
// a key takes at a node of that depth.
//
// Integer keys branch on bit number depth of their 32-bit pattern (a logical
// shift, so a negative int uses its two's-complement bits). Depths from 32 on
// give 0; a walk never gets there, since 32 bits fix an integer key.
inline int cow_KeyBit(unsigned int key, int32_t depth) noexcept {
  return (static_cast<uint32_t>(depth) < 32u) ? static_cast<int>((key >> depth) & 1u) : 0;
}
inline int cow_KeyBit(int key, int32_t depth) noexcept { return cow_KeyBit(static_cast<unsigned int>(key), depth); }

// String keys take the low bit of their bytes alternately from the front and
// the back: an even depth d reads byte d/2, an odd depth byte (d-1)/2 from
// the end. A depth past the length gives 0 (the empty text reads its NUL at
// depth 0). Embedded NULs count as bytes here. Inline for the map's walks;
// cow/impl/cow_KeyBit.cpp keeps it exported.
PLINTOR_API inline int cow_KeyBit(cow_String const& key, int32_t depth) noexcept {
  int32_t const length = key.GetLength();
  if (depth < 0 || depth > length) return 0;
  unsigned char const* text = reinterpret_cast<unsigned char const*>(key.GetText());
  int32_t const index = (depth & 1) ? length - 1 - (depth - 1) / 2 : depth / 2;
  return text[index] & 1;
}

#endif
