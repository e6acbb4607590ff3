#ifndef PDC_PDC_PPERRAGENTBLOB_H
#define PDC_PDC_PPERRAGENTBLOB_H

#include "cls/cls_Agent.h"
#include "typ/plintor_api.h"

class pnt_PrettyPrint;

// The agent of a blob field being printed: it prints "BINARY DATA" on a
// line of its own and stores nothing. Every operation does nothing; Slot1
// answers 0.
class PLINTOR_API pdc_PPerrAgentBlob : public cls_AgentBlob {
 public:
  explicit pdc_PPerrAgentBlob(pnt_PrettyPrint& printer);
  pdc_PPerrAgentBlob(pdc_PPerrAgentBlob const&) = delete;
  pdc_PPerrAgentBlob& operator=(pdc_PPerrAgentBlob const&) = delete;
  ~pdc_PPerrAgentBlob() override;

  uint64_t Slot1() override;
  void Slot2(uintptr_t a) override;
  void Slot3(uintptr_t a, uintptr_t b) override;
  void Slot4(uintptr_t a, uintptr_t b) override;
  void Slot5(uintptr_t a, uintptr_t b) override;
  void Slot6(uintptr_t a, uintptr_t b) override;
  void Slot7(uintptr_t a, uintptr_t b) override;
  void Slot8(uintptr_t a, uintptr_t b) override;
  void Slot9(uintptr_t a, uintptr_t b) override;
  void Slot10(uintptr_t a, uintptr_t b) override;

 private:
  pnt_PrettyPrint* m_Printer;
};

#endif
