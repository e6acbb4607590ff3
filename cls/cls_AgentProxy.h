#ifndef CLS_CLS_AGENTPROXY_H
#define CLS_CLS_AGENTPROXY_H

#include "cow/cow_CountedHld.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

class cls_FieldHandle;
class cls_MementoWrite;
class cls_StorageTypeId;

// A back end's handle on a stored branch that can be copied into another
// memento; shared through cow_CountedHld<cls_AgentProxy>.
class PLINTOR_API cls_AgentProxy : public mem_AllocationOperators {
 public:
  cls_AgentProxy() = default;
  virtual ~cls_AgentProxy();
  // False.
  virtual bool Transfer(cls_StorageTypeId const& type, cls_MementoWrite* target, cls_FieldHandle const& field);
};

typedef cow_CountedHld<cls_AgentProxy> cls_AgentProxyHld;

extern template class PLINTOR_API cow_CountedHld<cls_AgentProxy>;

#endif
