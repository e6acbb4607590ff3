// The exported list instances: numbers, flags and the two string types.
#include "cow/cow_List.h"

#define COW_LIST_DEFINE(T) COW_LIST_INSTANCE(template, , T)
COW_LIST_EXPORTED_ELEMENTS(COW_LIST_DEFINE)
