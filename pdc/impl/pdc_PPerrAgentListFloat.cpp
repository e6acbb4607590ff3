/*
 * Binds the shared list agent to float elements, titled "FLOAT LIST".
 */
#include "pdc/pdc_PPerrAgentListFloat.h"

pdc_PPerrAgentListFloat::pdc_PPerrAgentListFloat(pnt_PrettyPrint& printer) : pdc_PPerrAgentListPrim<float>(printer, "FLOAT LIST") {}

pdc_PPerrAgentListFloat::~pdc_PPerrAgentListFloat() = default;
