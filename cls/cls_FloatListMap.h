#ifndef CLS_CLS_FLOATLISTMAP_H
#define CLS_CLS_FLOATLISTMAP_H

#include "cls/cls_xp1DArrayListFloat.h"
#include "cow/cow_ConstMapIterator.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"

// The map from names to float lists that cls_xoMap holds, exported with its
// map members and its plain iterator.
COW_MAP_INSTANCE(extern template, PLINTOR_API, cow_String, cls_xp1DArrayListFloat)
COW_MAPITERATOR_INSTANCE(extern template, PLINTOR_API, cow_String, cls_xp1DArrayListFloat)

#endif
