/*
 * Instantiates the map from strings to float array lists, and its iterator.
 */
#include "cls/cls_FloatListMap.h"

COW_MAP_INSTANCE(template, , cow_String, cls_xp1DArrayListFloat)
COW_MAPITERATOR_INSTANCE(template, , cow_String, cls_xp1DArrayListFloat)
