/*
 * Instantiates the printing int-keyed map writer for the value types pdc_PPerrMementoWrite
 * creates.
 */
#include "pdc/pdc_PPerrWriteMapInt2Prim.h"

template class pdc_PPerrWriteMapInt2Prim<double>;
template class pdc_PPerrWriteMapInt2Prim<float>;
template class pdc_PPerrWriteMapInt2Prim<int>;
template class pdc_PPerrWriteMapInt2Prim<cow_String>;
template class pdc_PPerrWriteMapInt2Prim<unsigned int>;
