#ifndef UTI_UTI_COORD3DLIST_H
#define UTI_UTI_COORD3DLIST_H

#include "cow/cow_List.h"
#include "cow/cow_ListBlock.h"
#include "cow/cow_ListIter.h"
#include "typ/plintor_api.h"
#include "uti/uti_Coord3D.h"

// The list of points: its elements share their identities with the points
// they were copied from, and its searches compare coordinates only.
COW_LIST_INSTANCE(extern template, PLINTOR_API, uti_Coord3D)

#endif
