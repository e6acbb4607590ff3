/*
 * Instantiates the printing list writer for the element types that pdc_PPerrMementoWrite's
 * MakeWriteListPrim overloads create.
 */
#include "pdc/pdc_PPerrWriteListPrim.h"

template class pdc_PPerrWriteListPrim<int>;
template class pdc_PPerrWriteListPrim<unsigned int>;
template class pdc_PPerrWriteListPrim<double>;
template class pdc_PPerrWriteListPrim<float>;
template class pdc_PPerrWriteListPrim<bool>;
template class pdc_PPerrWriteListPrim<cow_String>;
