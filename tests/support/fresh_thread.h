#ifndef TESTS_SUPPORT_FRESH_THREAD_H
#define TESTS_SUPPORT_FRESH_THREAD_H

#include <gtest/gtest.h>

#include <thread>

#include "thr/thr_GlobalSingleton.h"
#include "thr/thr_ThrSingletonRegistry.h"

// Finalises the calling thread's per-thread objects, as a worker does when
// it ends.
inline void FinalizeThisThread() { thr_GlobalSingleton<thr_ThrSingletonRegistry>::Instance().FinalizeThread(0); }

// Runs body on a new thread, which starts with no per-thread objects, and
// then finish on that thread before it ends. An exception that escapes body
// fails the test.
template <class Body, class Finish>
void RunOnFreshThread(Body const& body, Finish const& finish) {
  std::thread thread([&] {
    try {
      body();
    } catch (...) {
      ADD_FAILURE() << "exception escaped a fresh thread's body";
    }
    finish();
  });
  thread.join();
}

template <class Body>
void RunOnFreshThread(Body const& body) {
  RunOnFreshThread(body, FinalizeThisThread);
}

#endif
