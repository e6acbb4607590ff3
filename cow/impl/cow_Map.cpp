// The exported map instances with their iterators, sorted iterators and
// key and value lists.
#include "cow/cow_Map.h"

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_MapUtils.h"

COW_MAP_INSTANCE(template, , int, int)
COW_MAP_INSTANCE(template, , int, cow_String)
COW_MAP_INSTANCE(template, , unsigned int, cow_String)
COW_MAP_INSTANCE(template, , cow_String, int)
COW_MAP_INSTANCE(template, , cow_String, cow_String)

COW_MAPITERATOR_INSTANCE(template, , int, int)
COW_MAPITERATOR_INSTANCE(template, , int, cow_String)
COW_MAPITERATOR_INSTANCE(template, , unsigned int, cow_String)
COW_MAPITERATOR_INSTANCE(template, , cow_String, int)
COW_MAPITERATOR_INSTANCE(template, , cow_String, cow_String)

COW_MAPSORTEDIT_INSTANCE(template, , int, cow_String)
COW_MAPSORTEDIT_INSTANCE(template, , cow_String, cow_String)

COW_MAPUTILS_INSTANCE(template, , cow_String, int)
COW_MAPUTILS_INSTANCE(template, , cow_String, cow_String)
