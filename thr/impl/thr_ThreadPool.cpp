// Lock order, outermost first:
//   1. the pool singleton's own mutex: held by Finalize around the whole
//      destructor, which takes 2, 3 and 4 under it, one at a time, and joins
//      the workers (a worker ends without it: finalising its thread goes
//      through the registry's mutex and the global lock);
//   2. the suspend lock (m_SuspendLock), taken by Suspend and Resume, which
//      take only the platform layer's suspend-request lock under it;
//   3. a slot's state lock (m_StateMutex);
//   4. a slot's wake-up (m_WakeUp), taken by the worker's waits and, to pulse
//      the worker, by whoever changed the slot's state (RunTask's hand-over,
//      the destructor's terminate request, SetState) once it has let go of 3,
//      and by abandonSlot.
// Nothing is taken under 3 or 4. The pool mutex (m_PoolMutex) is taken
// alone, by AddThreads and SetErrorCondition. A worker takes one lock at a
// time and runs its task with none held; a suspended worker may hold its
// slot's locks, which then wait for Resume.
#include "thr/thr_ThreadPool.h"

#include <algorithm>
#include <chrono>

#include "plat/plat_Thread.h"
#include "thr/impl/thr_cpuRelax.h"
#include "thr/thr_CondVar.h"
#include "thr/thr_ScopedLock.h"
#include "thr/thr_ThrSingletonRegistry.h"
#include "thr/thr_ThreadId.h"
#include "typ/aio_StreamShortcuts.h"
#include "vessik/aio_cerr.h"

template class thr_GlobalSingletonBase<thr_ThreadPool>;
template class thr_GlobalSingleton<thr_ThreadPool>;

namespace {

enum SlotState { kIdle = 0, kTask = 1, kTerminate = 2, kExited = 3 };

int const kJoinMs = 100;
// How long a worker that has just gone idle watches its state before it
// blocks: a task handed over in that time starts without a wake-up.
auto const kIdleSpin = std::chrono::microseconds(20);
unsigned const kIdleRelaxTurns = 64;

}  // namespace

// One worker slot. It is shared by the pool and the slot's thread, and the
// last of the two to let go frees it, so a worker that outlives the pool
// (kept, or left running by an error) still has its state and primitives.
class thr_PoolSlot : public mem_AllocationOperators {
 public:
  explicit thr_PoolSlot(int index)
      : m_Index(index), m_StateMutex(0), m_Suspended(0) {}

  void Retain() { m_Refs.fetch_add(1, std::memory_order_relaxed); }

  void Release() {
    if (m_Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  void SetState(int state) {
    {
      thr_ScopedLock<thr_Mutex> const held(m_StateMutex);
      m_State.store(state, std::memory_order_release);
    }
    Wake();
  }

  // Pulses the worker after a change of its state or of m_Orphaned. The
  // worker tests both under the wake-up's lock and waits without letting go
  // of it, and Signal takes that lock, so the pulse cannot fall between its
  // test and its wait. The caller holds neither the wake-up nor the state
  // lock: a woken worker must not find either still held by a waker that it
  // has just displaced from its processor.
  void Wake() { m_WakeUp.Signal(); }

  // Spins while the state is still state, at most kIdleSpin. Past the first
  // turns it yields, so that the thread it has just woken (the caller waiting
  // for its task) is not kept off a busy processor by the spin.
  void SpinWhile(int state) const {
    auto const end = std::chrono::steady_clock::now() + kIdleSpin;
    for (unsigned turn = 1; m_State.load(std::memory_order_acquire) == state; ++turn) {
      if (turn < kIdleRelaxTurns) {
        thr_cpuRelax();
      } else {
        if (std::chrono::steady_clock::now() > end) return;
        std::this_thread::yield();
      }
    }
  }

  // Blocks the worker while its state is still state; true once the pool has
  // orphaned the slot.
  bool WaitWhile(int state) {
    thr_ScopedLock<thr_CondVar> const held(m_WakeUp);
    if (m_Orphaned.load(std::memory_order_acquire)) return true;
    if (m_State.load(std::memory_order_acquire) == state) m_WakeUp.WaitForSignal(0);
    return false;
  }

  int const m_Index;
  std::atomic<int> m_State{kIdle};
  thr_Mutex m_StateMutex;
  std::atomic<thr_ThreadTask*> m_Task{nullptr};
  thr_CondVar m_WakeUp;
  std::atomic<bool> m_Keep{false};
  std::atomic<plat_ThreadHandle> m_Thread{0};
  // True from the start of the thread until it is about to end.
  std::atomic<bool> m_Running{false};
  // The worker set state 3 itself and is on its way out.
  std::atomic<bool> m_SelfExit{false};
  // The pool is gone: the worker ends once it is idle.
  std::atomic<bool> m_Orphaned{false};
  std::atomic<int> m_Refs{1};
  // Suspensions not yet resumed; guarded by the pool's suspend lock.
  int m_Suspended;
};

namespace {

thread_local thr_PoolSlot* t_CurrentSlot = nullptr;

void finalizeCallingThread() { thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().FinalizeThread(0); }

// Deletes the task when Run returns or the thread unwinds out of it.
struct TaskOwner {
  thr_ThreadTask* m_Task;
  ~TaskOwner() { delete m_Task; }
};

// Runs last on a worker thread, also when ExitThread unwinds it.
struct WorkerEnd {
  thr_PoolSlot* m_Slot;
  ~WorkerEnd() {
    plat_blockSuspendInThread();
    t_CurrentSlot = nullptr;
    m_Slot->m_Running.store(false, std::memory_order_release);
    m_Slot->Release();
  }
};

// Leaves the slot to its thread, which frees it when it ends.
void abandonSlot(thr_PoolSlot* slot) {
  slot->m_Orphaned.store(true, std::memory_order_release);
  slot->Wake();
  plat_detachThread(slot->m_Thread.load(std::memory_order_acquire));
  slot->Release();
}

}  // namespace

thr_ThreadPoolData::~thr_ThreadPoolData() {}

thr_ThreadPool::thr_ThreadPool()
    : m_Count(0),
      m_PoolMutex(0),
      m_ErrorCondition(false),
      m_Slots(),
      m_Resumed(true),
      m_CreatingThread(std::this_thread::get_id()) {
  try {
    for (int i = 0; i < s_MaxThreads; ++i) m_Slots[i] = new thr_PoolSlot(i);
  } catch (...) {
    for (thr_PoolSlot* slot : m_Slots)
      if (slot) slot->Release();
    throw;
  }
}

thr_ThreadPool::~thr_ThreadPool() {
  int const count = m_Count.exchange(0, std::memory_order_acq_rel);
  bool const error = GetErrorCondition();
  // A suspended worker could never be waited for.
  Resume(-1);
  for (int i = 0; i < s_MaxThreads; ++i) {
    thr_PoolSlot* slot = m_Slots[i];
    plat_ThreadHandle const thread = slot->m_Thread.load(std::memory_order_acquire);
    if (i >= count || !thread) {
      // No thread will ever run a task left here.
      delete slot->m_Task.exchange(nullptr, std::memory_order_acq_rel);
      slot->Release();
      continue;
    }
    // Not waited for: a worker left running by the error, a kept worker, and
    // the calling worker itself (from thr_ErrorInThread).
    if (error || slot->m_Keep.load(std::memory_order_acquire) || slot == t_CurrentSlot) {
      abandonSlot(slot);
      continue;
    }
    for (;;) {
      while (slot->m_State.load(std::memory_order_acquire) == kTask) std::this_thread::yield();
      int state;
      {
        thr_ScopedLock<thr_Mutex> const stateHeld(slot->m_StateMutex);
        state = slot->m_State.load(std::memory_order_relaxed);
        if (state == kIdle) slot->m_State.store(kTerminate, std::memory_order_release);
      }
      if (state == kIdle) slot->Wake();
      if (state != kTask) break;
    }
    bool joined = false;
    if (slot->m_State.load(std::memory_order_acquire) != kExited) {
      while (!(joined = plat_joinThread(thread, kJoinMs)) &&
             slot->m_State.load(std::memory_order_acquire) != kExited) {
      }
    }
    // A worker that marked itself exited is ending; one marked by another
    // thread may run on.
    if (!joined && slot->m_SelfExit.load(std::memory_order_acquire)) joined = plat_joinThread(thread, -1);
    if (joined)
      slot->Release();
    else
      abandonSlot(slot);
  }
}

thr_PoolSlot* thr_ThreadPool::Slot(int index) const {
  return index >= 0 && index < s_MaxThreads ? m_Slots[index] : nullptr;
}

int thr_ThreadPool::GetThreadState(int index) const {
  thr_PoolSlot* slot = Slot(index);
  return slot ? slot->m_State.load(std::memory_order_acquire) : -1;
}

thr_ThreadTask* thr_ThreadPool::GetThreadTask(int index) const {
  thr_PoolSlot* slot = Slot(index);
  return slot ? slot->m_Task.load(std::memory_order_acquire) : nullptr;
}

void thr_ThreadPool::AddThreads(int count, e_threadType) {
  if (count == 0) return;
  if (count < 0) {
    aio_cerr << "thr_ThreadPool::AddThreads: cannot add " << count << " workers" << endl;
    return;
  }
  thr_ScopedLock<thr_Mutex> const held(m_PoolMutex);
  int const first = m_Count.load(std::memory_order_relaxed);
  int const added = std::min(count, s_MaxThreads - first);
  if (added < count) {
    aio_cerr << "thr_ThreadPool::AddThreads: " << added << " of " << count
             << " workers started, the pool holds at most " << int(s_MaxThreads) << endl;
  }
  m_Count.store(first + added, std::memory_order_release);
  for (int i = first; i < first + added; ++i) {
    thr_PoolSlot* slot = m_Slots[i];
    slot->Retain();
    slot->m_Running.store(true, std::memory_order_release);
    plat_ThreadHandle const thread = plat_startThread(&thr_ThreadPool::WorkerMain, slot);
    if (!thread) {
      slot->m_Running.store(false, std::memory_order_release);
      slot->m_Refs.fetch_sub(1, std::memory_order_relaxed);
    }
    slot->m_Thread.store(thread, std::memory_order_release);
  }
}

void thr_ThreadPool::WorkerMain(void* argument) {
  thr_PoolSlot* const slot = static_cast<thr_PoolSlot*>(argument);
  t_CurrentSlot = slot;
  WorkerEnd end{slot};
  int const index = slot->m_Index;
  thr_ThreadId::Instance().SetId(index + 1);
  for (;;) {
    int const state = slot->m_State.load(std::memory_order_acquire);
    if (state == kTask) {
      thr_ThreadTask* const task = slot->m_Task.load(std::memory_order_acquire);
      {
        TaskOwner owner{task};
        task->Run(index);
      }
      {
        thr_ScopedLock<thr_Mutex> const stateHeld(slot->m_StateMutex);
        slot->m_Task.store(nullptr, std::memory_order_release);
        slot->m_State.store(kIdle, std::memory_order_release);
        slot->m_Keep.store(false, std::memory_order_release);
      }
      slot->SpinWhile(kIdle);
    } else if (state == kTerminate) {
      finalizeCallingThread();
      slot->m_SelfExit.store(true, std::memory_order_release);
      slot->SetState(kExited);
      return;
    } else if (slot->WaitWhile(state)) {
      // Idle, or marked exited by another thread, when the pool let go.
      finalizeCallingThread();
      return;
    }
  }
}

bool thr_ThreadPool::RunTask(thr_ThreadTask* task, bool keep, int tries) {
  if (!task) {
    aio_cerr << "thr_ThreadPool::RunTask: no task given" << endl;
    return false;
  }
  bool const limited = tries >= 1;
  for (;;) {
    if (limited && tries == 0) return false;
    int const count = m_Count.load(std::memory_order_acquire);
    int chosen = count > 1 ? count - 1 : 0;
    for (int i = 0; i < count - 1; ++i) {
      if (m_Slots[i]->m_State.load(std::memory_order_acquire) == kIdle) {
        chosen = i;
        break;
      }
    }
    thr_PoolSlot* const slot = m_Slots[chosen];
    bool handed = false;
    {
      thr_ScopedLock<thr_Mutex> const stateHeld(slot->m_StateMutex);
      if (slot->m_State.load(std::memory_order_relaxed) == kIdle) {
        // The task may end the pool, and with it the pool's hold on the
        // slot, before Wake has returned.
        slot->Retain();
        slot->m_Task.store(task, std::memory_order_release);
        slot->m_Keep.store(keep, std::memory_order_release);
        slot->m_State.store(kTask, std::memory_order_release);
        handed = true;
      }
    }
    if (handed) {
      slot->Wake();
      slot->Release();
      return true;
    }
    if (limited)
      --tries;
    else
      std::this_thread::yield();
  }
}

void thr_ThreadPool::TerminateThread(int index) {
  if (thr_PoolSlot* slot = Slot(index)) slot->SetState(kTerminate);
  finalizeCallingThread();
}

void thr_ThreadPool::ExitThread(int index, int code) {
  if (thr_PoolSlot* slot = Slot(index)) {
    if (slot == t_CurrentSlot) slot->m_SelfExit.store(true, std::memory_order_release);
    slot->SetState(kExited);
  }
  if (std::this_thread::get_id() == m_CreatingThread) plat_exitProcess(code);
  plat_exitThread(code);
}

void thr_ThreadPool::SetErrorCondition(bool error) {
  thr_ScopedLock<thr_Mutex> const held(m_PoolMutex);
  m_ErrorCondition.store(error, std::memory_order_release);
}

void thr_ThreadPool::Suspend(int except) {
  std::lock_guard<std::mutex> held(m_SuspendLock);
  m_Resumed.store(false, std::memory_order_release);
  int const count = m_Count.load(std::memory_order_acquire);
  for (int i = 0; i < count; ++i) {
    thr_PoolSlot* slot = m_Slots[i];
    plat_ThreadHandle const thread = slot->m_Thread.load(std::memory_order_acquire);
    if (i == except || !thread || slot == t_CurrentSlot || !slot->m_Running.load(std::memory_order_acquire))
      continue;
    if (slot->m_Suspended++ == 0 && !plat_suspendThread(thread, slot->m_Running)) slot->m_Suspended = 0;
  }
}

void thr_ThreadPool::Resume(int except) {
  std::lock_guard<std::mutex> held(m_SuspendLock);
  m_Resumed.store(true, std::memory_order_release);
  for (int i = 0; i < s_MaxThreads; ++i) {
    thr_PoolSlot* slot = m_Slots[i];
    if (i == except || slot->m_Suspended == 0) continue;
    if (--slot->m_Suspended == 0) plat_resumeThread(slot->m_Thread.load(std::memory_order_acquire));
  }
}

void thr_ThreadPool::SuspendThreads() { Suspend(-1); }

void thr_ThreadPool::SuspendAllOtherThreads(int index) { Suspend(index); }

void thr_ThreadPool::ResumeThreads() { Resume(-1); }

void thr_ThreadPool::ResumeAllOtherThreads(int index) { Resume(index); }

void thr_ErrorInThread(int status) {
  thr_ThreadPool& pool = thr_ThreadPool::Instance();
  thr_ThreadId::Instance();
  if (status != 0) {
    pool.SetErrorCondition(true);
    plat_exitProcess(status);
  }
  thr_GlobalSingletonBase<thr_ThreadPool>::Finalize();
  thr_PoolSlot* own = t_CurrentSlot;
  if (!own) plat_exitProcess(0);
  // The pool is gone, the calling worker's slot is not: it ends once its
  // task returns.
  own->SetState(kTerminate);
  finalizeCallingThread();
}

void thr_installSignalHandler(bool, bool) {}

void thr_maskSuspendSignalsInThread(int) {}
