/*
 * Holds a carrier and a uid for the calling thread, both created with its singleton instance.
 */
#include "cls/cls_Static.h"

#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_ThrSingletonRegistry.h"

template class thr_ThreadSingletonBase<cls_Static>;
template class thr_ThreadSingleton<cls_Static>;

cls_Static::cls_Static() : m_ConstIntCOW(new cls_CowCarrier()), m_ConstUid() {
  // The level places this object's destruction in order among the thread's other singletons.
  thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().SetDestructLevel(&Finalize, thr_DestructLevelClsStatic);
}

cls_Static::~cls_Static() { delete m_ConstIntCOW; }

// The instance keeps ownership, so the pointer ends with it.
cls_CowCarrier const* cls_Static::ConstIntCOW() { return Instance().m_ConstIntCOW; }

cls_Uid const& cls_Static::ConstUid() { return Instance().m_ConstUid; }
