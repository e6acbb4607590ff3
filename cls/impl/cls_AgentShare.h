#ifndef CLS_IMPL_CLS_AGENTSHARE_H
#define CLS_IMPL_CLS_AGENTSHARE_H

class cls_PC;

// How a persistent array holds its share of a list agent.

// Takes a share of agent for owner and stores it in slot.
template <class Agent>
void cls_TakeAgentShare(Agent*& slot, Agent* agent, cls_PC* owner) {
  agent->Attach();
  slot = agent;
  agent->SetOwner(owner);
}

// Gives up the share in slot; the last holder runs flush and deletes the
// agent. The slot is null afterwards, also when the agent or the flush
// throws; a last holder's agent is deleted then too. True for the last
// holder.
template <class Agent, class FlushFn>
bool cls_GiveUpAgentShare(Agent*& slot, FlushFn flush) {
  Agent* const agent = slot;
  bool last = false;
  try {
    agent->Detach();
    last = !agent->IsShared();
    if (last) flush();
  } catch (...) {
    slot = nullptr;
    if (last) delete agent;
    throw;
  }
  slot = nullptr;
  if (last) delete agent;
  return last;
}

#endif
