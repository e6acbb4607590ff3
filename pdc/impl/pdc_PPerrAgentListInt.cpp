/*
 * Binds the shared list agent to int elements, titled "INT LIST".
 */
#include "pdc/pdc_PPerrAgentListInt.h"

pdc_PPerrAgentListInt::pdc_PPerrAgentListInt(pnt_PrettyPrint& printer) : pdc_PPerrAgentListPrim<int>(printer, "INT LIST") {}

pdc_PPerrAgentListInt::~pdc_PPerrAgentListInt() = default;
