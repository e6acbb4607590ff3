// The exported two-dimensional array instances.
#include "cow/cow_2DArray.h"

COW_2DARRAY_INSTANCE(template, , int)
COW_2DARRAY_INSTANCE(template, , float)
COW_2DARRAY_INSTANCE(template, , double)
COW_2DARRAY_INSTANCE(template, , cow_String)
