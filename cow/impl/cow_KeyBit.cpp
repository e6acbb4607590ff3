#include "cow/cow_KeyBit.h"

// Defined inline in the header; emitted here once so that it stays exported.
[[gnu::used]] static int (*const s_KeyBit)(cow_String const&, int32_t) noexcept = &cow_KeyBit;
