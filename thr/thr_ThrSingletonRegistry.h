#ifndef THR_THR_THRSINGLETONREGISTRY_H
#define THR_THR_THRSINGLETONREGISTRY_H

#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_Mutex.h"
#include "thr/thr_ThreadSafety.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Order in which one thread's objects are destroyed: higher levels first.
// Levels 0 and 1 are never run by FinalizeThread.
enum thr_ThreadObjectDestructLevel : int {
  thr_DestructLevelNone = 0,
  thr_DestructLevelUidPool = 2,
  thr_DestructLevelExtQuant = 3,
  thr_DestructLevelClsStatic = 4,
  thr_DestructLevelSymbolTable = 16,
  thr_DestructLevelFormatMap = 17,
  thr_DestructLevelThreadId = 29
};

// Registry of the per-thread finalisers, each a function that deletes the
// calling thread's object of one type and returns 1, or returns 0 when the
// thread has none. Entries stay for good; the tables only grow.
class PLINTOR_API thr_ThrSingletonRegistry : public thr_GlobalSingleton<thr_ThrSingletonRegistry>,
                                             public mem_AllocationOperators {
 public:
  using Finalizer = int (*)();

  // Appends the finaliser with level 0.
  void Register(Finalizer finaliser);
  // Gives every entry of the finaliser the level.
  void SetDestructLevel(Finalizer finaliser, thr_ThreadObjectDestructLevel level);
  // Runs the finalisers for the calling thread, level 29 (and above) first,
  // down to level 2; within a level the later entries first. An entry whose
  // finaliser deleted an object is cleared. The argument is not used.
  void FinalizeThread(int unused);

 private:
  friend class thr_GlobalSingleton<thr_ThrSingletonRegistry>;
  friend class thr_GlobalSingletonBase<thr_ThrSingletonRegistry>;
  thr_ThrSingletonRegistry();
  ~thr_ThrSingletonRegistry();

  int m_Capacity THR_GUARDED_BY(m_Mutex);
  int m_Count THR_GUARDED_BY(m_Mutex);
  Finalizer* m_Finalizers THR_GUARDED_BY(m_Mutex);
  thr_ThreadObjectDestructLevel* m_Levels THR_GUARDED_BY(m_Mutex);
  thr_Mutex m_Mutex;
};

extern template class thr_GlobalSingletonBase<thr_ThrSingletonRegistry>;
extern template class thr_GlobalSingleton<thr_ThrSingletonRegistry>;

#endif
