#include "cow/cow_KeyCompare.h"

// Defined inline in the header; emitted here once so that it stays exported.
[[gnu::used]] static int (*const s_KeyCompare)(cow_String const&, cow_String const&) = &cow_KeyCompare;
