/*
 * Compiles the string table templates once here; the header's extern declarations keep including
 * files from instantiating them implicitly.
 */
#include "cow/cow_StringIntTable.h"

template class omi_BlockedArray<cow_String>;
template class omi_UintTableBlock<cow_String>;
template class omi_UintTable<cow_String>;
template class omi_UintTableIterator<cow_String>;
template class omi_IntTable<cow_String>;
template class omi_IntTableIterator<cow_String>;
