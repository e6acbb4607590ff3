// The exported fixed-size array instances.
#include "cow/cow_FixedArray.h"

COW_FIXEDARRAY_INSTANCE(template, , int)
COW_FIXEDARRAY_INSTANCE(template, , float)
COW_FIXEDARRAY_INSTANCE(template, , double)
COW_FIXEDARRAY_INSTANCE(template, , cow_String)
