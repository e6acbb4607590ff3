/*
 * Instantiates the list agent template for its float and int subclasses.
 */
#include "pdc/pdc_PPerrAgentListPrim.h"

template class pdc_PPerrAgentListPrim<float>;
template class pdc_PPerrAgentListPrim<int>;
