// The exported map instances with their iterators, sorted iterators and
// key and value lists.
#include "cow/cow_Map.h"

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_MapUtils.h"

COW_MAP_INSTANCE(template class, int, int)
COW_MAP_INSTANCE(template class, int, cow_String)
COW_MAP_INSTANCE(template class, unsigned int, cow_String)
COW_MAP_INSTANCE(template class, cow_String, int)
COW_MAP_INSTANCE(template class, cow_String, cow_String)

template class cow_ConstMapIterator<int, int>;
template class cow_ConstMapIterator<int, cow_String>;
template class cow_ConstMapIterator<unsigned int, cow_String>;
template class cow_ConstMapIterator<cow_String, int>;
template class cow_ConstMapIterator<cow_String, cow_String>;

template class cow_ConstMapSortedIt<int, cow_String>;
template class cow_ConstMapSortedIt<cow_String, cow_String>;

template class cow_MapUtils<cow_String, int>;
template class cow_MapUtils<cow_String, cow_String>;
