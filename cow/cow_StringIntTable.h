#ifndef COW_COW_STRINGINTTABLE_H
#define COW_COW_STRINGINTTABLE_H

#include "cow/cow_String.h"
#include "typ/omi_IntTableIterator.h"
#include "typ/omi_UintTableIterator.h"
#include "typ/plintor_api.h"

// The exported sparse tables over string values: omi_IntTable and the
// omi_UintTable it is built of, with their iterators and blocks.
extern template class PLINTOR_API omi_BlockedArray<cow_String>;
extern template class PLINTOR_API omi_UintTableBlock<cow_String>;
extern template class PLINTOR_API omi_UintTable<cow_String>;
extern template class PLINTOR_API omi_UintTableIterator<cow_String>;
extern template class PLINTOR_API omi_IntTable<cow_String>;
extern template class PLINTOR_API omi_IntTableIterator<cow_String>;

#endif
