/*
 * Wraps POSIX threads, thread-specific keys and signal-driven suspension behind integer handles
 * and slots. A start passes its routine and argument through a heap block that the new thread
 * frees. Suspending and resuming share one lock and one semaphore: the requester signals the
 * target, then waits for its handler to post. A thread about to end blocks the suspend signal, so
 * the suspending side also polls a running flag to avoid waiting forever.
 */
#include "plat/plat_Thread.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <new>

namespace {

struct StartBlock {
  void (*m_Routine)(void*);
  void* m_Arg;
};

void* trampoline(void* p) {
  // Copied and freed first, since a routine that ends in plat_exitThread never returns to this
  // function.
  StartBlock block = *static_cast<StartBlock*>(p);
  delete static_cast<StartBlock*>(p);
  block.m_Routine(block.m_Arg);
  return nullptr;
}

timespec deadlineAfter(int ms) {
  timespec ts;
  // sem_timedwait and pthread_timedjoin_np take absolute deadlines on this clock.
  clock_gettime(CLOCK_REALTIME, &ts);
  ts.tv_sec += ms / 1000;
  ts.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  // A deadline needs tv_nsec below one second: 0.995 s plus 10 ms gives 1005000000 ns, carried to
  // 1 s and 5000000 ns.
  if (ts.tv_nsec >= 1000000000L) {
    ts.tv_sec += 1;
    ts.tv_nsec -= 1000000000L;
  }
  return ts;
}

// Suspension: the suspend signal's handler acknowledges, then waits in
// sigsuspend until the resume signal arrives, and acknowledges again. One
// request is in flight at a time, so one semaphore carries every
// acknowledgement.
int suspendSignal() { return SIGRTMIN + 4; }
int resumeSignal() { return SIGRTMIN + 5; }

sem_t g_Ack;
std::mutex g_RequestLock;
std::once_flag g_InstallOnce;

void onSuspend(int) {
  // The interrupted code may be about to read errno, which the calls below can change.
  int saved = errno;
  sigset_t waitMask;
  sigfillset(&waitMask);
  sigdelset(&waitMask, resumeSignal());
  sem_post(&g_Ack);
  sigsuspend(&waitMask);
  sem_post(&g_Ack);
  errno = saved;
}

// Its delivery is what ends sigsuspend; there is nothing more to do.
void onResume(int) {}

void installHandlers() {
  sem_init(&g_Ack, 0, 0);
  struct sigaction sa {};
  sa.sa_handler = onSuspend;
  sa.sa_flags = SA_RESTART;
  // The resume signal too stays blocked until sigsuspend swaps the mask, so one sent right after
  // the first post stays pending and is not lost.
  sigfillset(&sa.sa_mask);
  sigaction(suspendSignal(), &sa, nullptr);
  struct sigaction ra {};
  ra.sa_handler = onResume;
  ra.sa_flags = SA_RESTART;
  sigemptyset(&ra.sa_mask);
  sigaction(resumeSignal(), &ra, nullptr);
}

// Takes the handler's second post; left in the semaphore, it would answer the next suspend request
// too early.
void waitAck() {
  while (sem_wait(&g_Ack) != 0 && errno == EINTR) {
  }
}

}  // namespace

plat_ThreadHandle plat_startThread(void (*routine)(void*), void* arg) {
  auto* block = new (std::nothrow) StartBlock{routine, arg};
  if (!block) return 0;
  pthread_t thread;
  if (pthread_create(&thread, nullptr, trampoline, block) != 0) {
    // No thread took the block over, so it is freed here.
    delete block;
    return 0;
  }
  return static_cast<plat_ThreadHandle>(thread);
}

bool plat_joinThread(plat_ThreadHandle handle, int timeoutMs) {
  auto thread = static_cast<pthread_t>(handle);
  if (timeoutMs < 0) return pthread_join(thread, nullptr) == 0;
  timespec deadline = deadlineAfter(timeoutMs);
  return pthread_timedjoin_np(thread, nullptr, &deadline) == 0;
}

void plat_detachThread(plat_ThreadHandle handle) { pthread_detach(static_cast<pthread_t>(handle)); }

bool plat_isCurrentThread(plat_ThreadHandle handle) {
  return handle != 0 && pthread_equal(static_cast<pthread_t>(handle), pthread_self());
}

void plat_exitThread(int code) { pthread_exit(reinterpret_cast<void*>(static_cast<intptr_t>(code))); }

void plat_exitProcess(int code) {
  // _Exit does not promise to flush stdio buffers, so that is done first.
  std::fflush(nullptr);
  std::_Exit(code);
}

bool plat_suspendThread(plat_ThreadHandle handle, std::atomic<bool> const& stillRunning) {
  std::call_once(g_InstallOnce, installHandlers);
  std::lock_guard<std::mutex> request(g_RequestLock);
  if (pthread_kill(static_cast<pthread_t>(handle), suspendSignal()) != 0) return false;
  for (;;) {
    timespec deadline = deadlineAfter(10);
    if (sem_timedwait(&g_Ack, &deadline) == 0) return true;
    if (errno == EINTR) continue;
    // No acknowledgement yet: a thread that has blocked the signal on its way
    // out never sends one.
    if (!stillRunning.load(std::memory_order_acquire)) return false;
  }
}

void plat_resumeThread(plat_ThreadHandle handle) {
  std::call_once(g_InstallOnce, installHandlers);
  std::lock_guard<std::mutex> request(g_RequestLock);
  if (pthread_kill(static_cast<pthread_t>(handle), resumeSignal()) != 0) return;
  waitAck();
}

void plat_blockSuspendInThread() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, suspendSignal());
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool plat_allocateThreadSlot(uint32_t* key) {
  pthread_key_t k;
  if (pthread_key_create(&k, nullptr) != 0) return false;
  *key = static_cast<uint32_t>(k);
  return true;
}

void plat_freeThreadSlot(uint32_t key) { pthread_key_delete(static_cast<pthread_key_t>(key)); }

void* plat_getThreadSlotValue(uint32_t key) { return pthread_getspecific(static_cast<pthread_key_t>(key)); }

void plat_setThreadSlotValue(uint32_t key, void* value) {
  pthread_setspecific(static_cast<pthread_key_t>(key), value);
}
