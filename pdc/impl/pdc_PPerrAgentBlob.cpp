/*
 * Prints a fixed marker in place of a blob's bytes. All output happens in the constructor, so
 * building the agent is enough; the slot operations ignore whatever they are given, and the blob's
 * content never reaches the printer.
 */
#include "pdc/pdc_PPerrAgentBlob.h"

#include "pnt/pnt_PrettyPrint.h"

pdc_PPerrAgentBlob::pdc_PPerrAgentBlob(pnt_PrettyPrint& printer) : m_Printer(&printer) {
  *m_Printer << "BINARY DATA" << pnt_PrettyPrint::NewLine;
}

pdc_PPerrAgentBlob::~pdc_PPerrAgentBlob() = default;

uint64_t pdc_PPerrAgentBlob::Slot1() { return 0; }
void pdc_PPerrAgentBlob::Slot2(uintptr_t) {}
void pdc_PPerrAgentBlob::Slot3(uintptr_t, uintptr_t) {}
void pdc_PPerrAgentBlob::Slot4(uintptr_t, uintptr_t) {}
void pdc_PPerrAgentBlob::Slot5(uintptr_t, uintptr_t) {}
void pdc_PPerrAgentBlob::Slot6(uintptr_t, uintptr_t) {}
void pdc_PPerrAgentBlob::Slot7(uintptr_t, uintptr_t) {}
void pdc_PPerrAgentBlob::Slot8(uintptr_t, uintptr_t) {}
void pdc_PPerrAgentBlob::Slot9(uintptr_t, uintptr_t) {}
void pdc_PPerrAgentBlob::Slot10(uintptr_t, uintptr_t) {}
