#ifndef PDC_PDC_PPERRAGENTLISTINT_H
#define PDC_PDC_PPERRAGENTLISTINT_H

#include "pdc/pdc_PPerrAgentListPrim.h"
#include "typ/plintor_api.h"

// The agent of an int array being printed: prints "INT LIST".
class PLINTOR_API pdc_PPerrAgentListInt : public pdc_PPerrAgentListPrim<int> {
 public:
  explicit pdc_PPerrAgentListInt(pnt_PrettyPrint& printer);
  ~pdc_PPerrAgentListInt() override;
};

#endif
