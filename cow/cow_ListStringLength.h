#ifndef COW_COW_LISTSTRINGLENGTH_H
#define COW_COW_LISTSTRINGLENGTH_H

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Byte length of the shortest string of the list; 0 for an empty list.
PLINTOR_API unsigned int GetLengthShortestString(cow_List<cow_String> const& list);
// Byte length of the longest string of the list; 0 for an empty list.
PLINTOR_API unsigned int GetLengthLongestString(cow_List<cow_String> const& list);

#endif
