/*
 * Instantiates the printing string-keyed map writer for the value types pdc_PPerrMementoWrite
 * creates.
 */
#include "pdc/pdc_PPerrWriteMapString2Prim.h"

template class pdc_PPerrWriteMapString2Prim<cow_String>;
template class pdc_PPerrWriteMapString2Prim<double>;
template class pdc_PPerrWriteMapString2Prim<float>;
template class pdc_PPerrWriteMapString2Prim<int>;
template class pdc_PPerrWriteMapString2Prim<unsigned int>;
