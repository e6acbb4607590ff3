#include "thr/thr_initialize.h"

#include "thr/thr_GlobalLock.h"
#include "thr/thr_LockPool.h"
#include "thr/thr_ThrSingletonRegistry.h"
#include "thr/thr_ThreadId.h"
#include "thr/thr_ThreadPool.h"
#include "typ/typ_UseCount.h"

namespace {

int s_UseCount = 0;

}  // namespace

void thr_initialize(int& counter) {
  if (!typ_BeginInitialize(s_UseCount, counter)) return;
  thr_GlobalLock::Instance();
}

void thr_finalize(int& counter) {
  if (!typ_BeginFinalize(s_UseCount, counter)) return;
  thr_GlobalSingletonBase<thr_ThreadPool>::Finalize();
  thr_ThreadSingletonBase<thr_ThreadId>::Finalize();
  thr_GlobalSingletonBase<thr_ThrSingletonRegistry>::Finalize();
  // The lock pool's destructor does nothing, so this only frees the pool
  // object; the numbered locks it handed out stay usable.
  omi_SingletonBase<thr_LockPool>::Finalize();
  omi_SingletonBase<thr_GlobalLock>::Finalize();
}
