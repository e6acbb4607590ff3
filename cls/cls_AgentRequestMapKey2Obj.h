#ifndef CLS_CLS_AGENTREQUESTMAPKEY2OBJ_H
#define CLS_CLS_AGENTREQUESTMAPKEY2OBJ_H

#include "cls/cls_Agent.h"
#include "cls/cls_AgentRequest.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// The entry under one key of a map agent: the request keeps its own copy
// of the key (a text key shares the caller's representation) and hands it
// to the agent with each memento request. The agent is not owned.
template <class K>
class cls_AgentRequestMapKey2Obj : public cls_AgentRequest {
 public:
  cls_AgentRequestMapKey2Obj(cls_AgentMapKey2Obj<K>* agent, K key) : m_Agent(agent), m_Key(key) {}
  ~cls_AgentRequestMapKey2Obj() override {}

  cls_MementoWrite* MakeMemento(unsigned classId, cls_Uid const& uid) const override {
    return m_Agent->MakeWriteObj(m_Key, classId, uid);
  }
  cls_MementoWrite* MakeMementoWithPtr(unsigned classId, cls_Uid const& uid, void const* object) const override {
    return m_Agent->MakeWriteObjWithPtr(m_Key, classId, uid, object);
  }

 private:
  cls_AgentMapKey2Obj<K>* m_Agent;
  K m_Key;
};

extern template class PLINTOR_API cls_AgentRequestMapKey2Obj<int>;
extern template class PLINTOR_API cls_AgentRequestMapKey2Obj<cow_String>;

#endif
