/*
 * Instantiates the map request template for int and cow_String keys.
 */
#include "cls/cls_AgentRequestMapKey2Obj.h"

template class cls_AgentRequestMapKey2Obj<int>;
template class cls_AgentRequestMapKey2Obj<cow_String>;
