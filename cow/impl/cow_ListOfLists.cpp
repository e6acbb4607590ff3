// The exported lists of lists.
#include "cow/cow_List.h"

COW_LIST_INSTANCE(template, , cow_List<int>)
COW_LIST_INSTANCE(template, , cow_List<float>)
COW_LIST_INSTANCE(template, , cow_List<double>)
