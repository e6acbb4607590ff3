#include "vessik/omi_BlockedArray.h"

// The word array of the bit vectors, exported for the library's tables.
template class omi_BlockedArray<unsigned int>;
