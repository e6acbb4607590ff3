#ifndef CLS_CLS_UIDMAP_H
#define CLS_CLS_UIDMAP_H

#include "cls/cls_Uid.h"
#include "cow/cow_Map.h"

// The map from names to identities, exported with its map members.
COW_MAP_INSTANCE(extern template, PLINTOR_API, cow_String, cls_Uid)

#endif
