/*
 * Instantiates the string tables with their blocks and iterators, which needs the iterator headers
 * included as well as the table's own.
 */
#include "typ/omi_IntTable.h"

#include "typ/omi_IntTableIterator.h"
#include "typ/omi_UintTableIterator.h"

// The exported table instances over strings.
template class omi_BlockedArray<cow_String>;
template class omi_UintTableBlock<cow_String>;
template class omi_UintTable<cow_String>;
template class omi_UintTableIterator<cow_String>;
template class omi_IntTable<cow_String>;
template class omi_IntTableIterator<cow_String>;
