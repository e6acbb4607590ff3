#ifndef PDC_PDC_PPERRAGENTLISTPRIM_H
#define PDC_PDC_PPERRAGENTLISTPRIM_H

#include "cls/cls_Agent.h"
#include "pnt/pnt_PrettyPrint.h"
#include "typ/plintor_api.h"

// The agent of an array being printed: it prints its marker on a line of
// its own and stores nothing. Every operation does nothing; those with a
// result answer 0. The printer must outlive the agent.
template <class T>
class pdc_PPerrAgentListPrim : public cls_AgentListPrim<T> {
 public:
  pdc_PPerrAgentListPrim(pdc_PPerrAgentListPrim const&) = delete;
  pdc_PPerrAgentListPrim& operator=(pdc_PPerrAgentListPrim const&) = delete;
  ~pdc_PPerrAgentListPrim() override {}

  int Size() override { return 0; }
  int SizeAtAttach() override { return 0; }
  bool IsStale() override { return false; }
  void EndFlush() override {}
  void WriteBlock(int, int, T const*) override {}
  int ReadBlock(int, int, T*) override { return 0; }
  void Attach() override {}
  void Detach() override {}
  bool IsShared() override { return false; }
  int IsReadOnly() override { return 0; }
  void SetOwner(cls_PC*) override {}

 protected:
  pdc_PPerrAgentListPrim(pnt_PrettyPrint& printer, char const* marker) : m_Printer(&printer) {
    *m_Printer << marker << pnt_PrettyPrint::NewLine;
  }

 private:
  pnt_PrettyPrint* m_Printer;
};

extern template class PLINTOR_API pdc_PPerrAgentListPrim<float>;
extern template class PLINTOR_API pdc_PPerrAgentListPrim<int>;

#endif
