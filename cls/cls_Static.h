#ifndef CLS_CLS_STATIC_H
#define CLS_CLS_STATIC_H

#include "cls/cls_ClassMetadata.h"
#include "cls/cls_Uid.h"
#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Per-thread constants of the persistence code: an integer holder without a
// referent and an identity taken when the thread's object is made. Destroyed
// at destruct level 4, before the thread's uid pool (level 2) has gone, or
// by cls_finalize on the finalising thread.
class PLINTOR_API cls_Static : public thr_ThreadSingleton<cls_Static>, public mem_AllocationOperators {
 public:
  // The calling thread's constant integer holder.
  static cls_CowCarrier const* ConstIntCOW();
  // The calling thread's constant identity.
  static cls_Uid const& ConstUid();

 private:
  friend class thr_ThreadSingleton<cls_Static>;
  friend class thr_ThreadSingletonBase<cls_Static>;

  cls_Static();
  ~cls_Static();

  cls_CowCarrier* m_ConstIntCOW;
  cls_Uid m_ConstUid;
};

extern template class thr_ThreadSingletonBase<cls_Static>;
extern template class thr_ThreadSingleton<cls_Static>;

#endif
