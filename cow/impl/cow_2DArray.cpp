// The exported two-dimensional array instances.
#include "cow/cow_2DArray.h"

COW_2DARRAY_INSTANCE(template class, int)
COW_2DARRAY_INSTANCE(template class, float)
COW_2DARRAY_INSTANCE(template class, double)
COW_2DARRAY_INSTANCE(template class, cow_String)
