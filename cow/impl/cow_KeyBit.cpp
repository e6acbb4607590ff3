#include "cow/cow_KeyBit.h"

int cow_KeyBit(cow_String const& key, int32_t depth) noexcept {
  int32_t const length = key.GetLength();
  if (depth < 0 || depth > length) return 0;
  unsigned char const* text = reinterpret_cast<unsigned char const*>(key.GetText());
  int32_t const index = (depth & 1) ? length - 1 - (depth - 1) / 2 : depth / 2;
  return text[index] & 1;
}
