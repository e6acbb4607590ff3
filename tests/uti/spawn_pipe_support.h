#ifndef TESTS_UTI_SPAWN_PIPE_SUPPORT_H
#define TESTS_UTI_SPAWN_PIPE_SUPPORT_H

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "fresh_thread.h"
#include "spawn_test_support.h"

// The command text that runs the test child in the given mode.
inline cow_String ChildCommand(std::string const& mode) {
  return cow_String(("\"" PLINTOR_TEST_CHILD "\" " + mode).c_str());
}

// An empty map: the child gets the caller's environment. A new one each
// time, as copies of one map share a count that only one thread may touch.
inline cow_Map<cow_String, cow_String> CallersEnvironment() { return cow_Map<cow_String, cow_String>(); }

// Runs body on its own thread and answers whether it finished within the
// limit. A body that hangs is left running (it must own everything it
// touches), so a hang fails the test instead of stopping the suite. The
// thread's per-thread objects are finalised when body is done.
inline bool FinishesWithin(std::chrono::seconds limit, std::function<void()> body) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread thread([done, body = std::move(body)] {
    body();
    FinalizeThisThread();
    done->set_value();
  });
  if (finished.wait_for(limit) != std::future_status::ready) {
    thread.detach();
    return false;
  }
  thread.join();
  return true;
}

// The pipe tests check, as every spawning test, that no descriptor is left
// open.
using SpawnPipeTest = SpawnTest;

#endif
