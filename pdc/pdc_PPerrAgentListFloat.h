#ifndef PDC_PDC_PPERRAGENTLISTFLOAT_H
#define PDC_PDC_PPERRAGENTLISTFLOAT_H

#include "pdc/pdc_PPerrAgentListPrim.h"
#include "typ/plintor_api.h"

// The agent of a float array being printed: prints "FLOAT LIST".
class PLINTOR_API pdc_PPerrAgentListFloat : public pdc_PPerrAgentListPrim<float> {
 public:
  explicit pdc_PPerrAgentListFloat(pnt_PrettyPrint& printer);
  ~pdc_PPerrAgentListFloat() override;
};

#endif
