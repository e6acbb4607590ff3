/*
 * Defines a Transfer that does nothing and returns false, whatever its arguments.
 */
#include "cls/cls_AgentProxy.h"

cls_AgentProxy::~cls_AgentProxy() = default;
bool cls_AgentProxy::Transfer(cls_StorageTypeId const&, cls_MementoWrite*, cls_FieldHandle const&) { return false; }

template class cow_CountedHld<cls_AgentProxy>;
