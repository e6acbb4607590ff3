/*
 * Instantiates the map from cow_String to cls_Uid.
 */
#include "cls/cls_UidMap.h"

COW_MAP_INSTANCE(template, , cow_String, cls_Uid)
