#include <gtest/gtest.h>

#include "fresh_thread.h"
#include "thr/thr_GlobalLock.h"

namespace {

// The library's start-up makes the global lock before any thread needs it;
// tests that start threads rely on the same.
class GlobalLockEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { thr_GlobalLock::Instance(); }
  // The main thread's per-thread objects go as a worker's do.
  void TearDown() override { FinalizeThisThread(); }
};

::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new GlobalLockEnvironment);

}  // namespace
