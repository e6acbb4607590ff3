#ifndef CLS_CLS_AGENTREQUEST_H
#define CLS_CLS_AGENTREQUEST_H

#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_AgentListObj;
class cls_MementoWrite;
class cls_Uid;
class cls_WriteListObj;
class cls_WriteMapInt2Obj;
class cls_WriteMapString2Obj;

// Defers the making of a collection element's memento to the collection
// writer or agent that stores it; a request visitor asks it on the
// element's first StartWrite. Requests own nothing.
class PLINTOR_API cls_AgentRequest : public mem_AllocationOperators {
 public:
  virtual ~cls_AgentRequest();
  virtual cls_MementoWrite* MakeMemento(unsigned classId, cls_Uid const& uid) const = 0;
  // MakeMemento, without the object.
  virtual cls_MementoWrite* MakeMementoWithPtr(unsigned classId, cls_Uid const& uid, void const* object) const;
};

// Element index of a list agent.
class PLINTOR_API cls_AgentRequestListObj : public cls_AgentRequest {
 public:
  cls_AgentRequestListObj(cls_AgentListObj* agent, int index) : m_Agent(agent), m_Index(index) {}
  ~cls_AgentRequestListObj() override;
  cls_MementoWrite* MakeMemento(unsigned classId, cls_Uid const& uid) const override;
  cls_MementoWrite* MakeMementoWithPtr(unsigned classId, cls_Uid const& uid, void const* object) const override;

 private:
  cls_AgentListObj* m_Agent;
  int m_Index;
};

// The next element of a list writer.
class PLINTOR_API cls_WriteRequestListObj : public cls_AgentRequest {
 public:
  explicit cls_WriteRequestListObj(cls_WriteListObj* writer) : m_Writer(writer) {}
  ~cls_WriteRequestListObj() override;
  cls_MementoWrite* MakeMemento(unsigned classId, cls_Uid const& uid) const override;
  cls_MementoWrite* MakeMementoWithPtr(unsigned classId, cls_Uid const& uid, void const* object) const override;

 private:
  cls_WriteListObj* m_Writer;
};

// One key of an int-keyed map writer.
class PLINTOR_API cls_WriteRequestMapInt2Obj : public cls_AgentRequest {
 public:
  cls_WriteRequestMapInt2Obj(cls_WriteMapInt2Obj* writer, int key) : m_Writer(writer), m_Key(key) {}
  ~cls_WriteRequestMapInt2Obj() override;
  cls_MementoWrite* MakeMemento(unsigned classId, cls_Uid const& uid) const override;
  cls_MementoWrite* MakeMementoWithPtr(unsigned classId, cls_Uid const& uid, void const* object) const override;

 private:
  cls_WriteMapInt2Obj* m_Writer;
  int m_Key;
};

// One key of a string-keyed map writer. The request keeps the address of
// the caller's key: the key must outlive the request.
class PLINTOR_API cls_WriteRequestMapString2Obj : public cls_AgentRequest {
 public:
  cls_WriteRequestMapString2Obj(cls_WriteMapString2Obj* writer, cow_String const& key)
      : m_Writer(writer), m_Key(&key) {}
  ~cls_WriteRequestMapString2Obj() override;
  cls_MementoWrite* MakeMemento(unsigned classId, cls_Uid const& uid) const override;
  cls_MementoWrite* MakeMementoWithPtr(unsigned classId, cls_Uid const& uid, void const* object) const override;

 private:
  cls_WriteMapString2Obj* m_Writer;
  cow_String const* m_Key;
};

#endif
