/*
 * Starts a thread's id at -1 and sets its finaliser's place in the destruct order.
 */
#include "thr/thr_ThreadId.h"

template class thr_ThreadSingletonBase<thr_ThreadId>;
template class thr_ThreadSingleton<thr_ThreadId>;

thr_ThreadId::thr_ThreadId() : m_Id(-1) {
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(&Finalize, thr_DestructLevelThreadId);
}

thr_ThreadId::~thr_ThreadId() = default;
