// The exported fixed-size array instances.
#include "cow/cow_FixedArray.h"

COW_FIXEDARRAY_INSTANCE(template class, int)
COW_FIXEDARRAY_INSTANCE(template class, float)
COW_FIXEDARRAY_INSTANCE(template class, double)
COW_FIXEDARRAY_INSTANCE(template class, cow_String)
