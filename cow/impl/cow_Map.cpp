// The exported map instances with their iterators, sorted iterators and
// key and value lists.
#include "cow/cow_Map.h"

#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_MapUtils.h"

#define COW_MAP_DEFINE(K, V) COW_MAP_INSTANCE(template, , K, V)
COW_MAP_EXPORTED_PAIRS(COW_MAP_DEFINE)

#define COW_MAPITERATOR_DEFINE(K, V) COW_MAPITERATOR_INSTANCE(template, , K, V)
COW_MAP_ITERATED_PAIRS(COW_MAPITERATOR_DEFINE)

#define COW_MAPSORTEDIT_DEFINE(K, V) COW_MAPSORTEDIT_INSTANCE(template, , K, V)
COW_MAPSORTEDIT_EXPORTED_PAIRS(COW_MAPSORTEDIT_DEFINE)

#define COW_MAPUTILS_DEFINE(K, V) COW_MAPUTILS_INSTANCE(template, , K, V)
COW_MAPUTILS_EXPORTED_PAIRS(COW_MAPUTILS_DEFINE)
