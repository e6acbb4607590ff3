#ifndef TESTS_CLS_CLS_TEST_SUPPORT_H
#define TESTS_CLS_CLS_TEST_SUPPORT_H

#include <functional>
#include <thread>

#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_ThrSingletonRegistry.h"

// Finalises the calling thread's per-thread objects, as a worker does when
// it ends.
inline void FinalizeThisThread() { thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().FinalizeThread(0); }

// Runs body on a new thread that starts with no per-thread objects and
// finalises them when body is done.
inline void RunOnFreshThread(std::function<void()> const& body) {
  std::thread t([&] {
    body();
    FinalizeThisThread();
  });
  t.join();
}

#endif
