#ifndef TESTS_UTL_IO_TRACKER_TEST_SUPPORT_H
#define TESTS_UTL_IO_TRACKER_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/scoped_environment.h"
#include "command_line_test_support.h"
#include "thr/thr_ScopedLock.h"
#include "utl/utl_IOTracker_Container.h"
#include "utl/utl_IOTracker_Lvl0.h"
#include "utl_test_support.h"

// What the tests read of a tracker's state.
struct utl_IOTracker_Lvl0Probe {
  static int Level(utl_IOTracker_Lvl0& t) { return t.m_Level; }
  static bool MarkDriven(utl_IOTracker_Lvl0& t) { return t.m_MarkDriven; }
  static int64_t HighestRecord(utl_IOTracker_Lvl0& t, int unit) {
    thr_ScopedLock<thr_Mutex> const held(t.m_Mutex);
    return t.UnitRow(unit)->m_Counters.m_HighestRecord;
  }
  static size_t FileRows(utl_IOTracker_Lvl0& t) {
    thr_ScopedLock<thr_Mutex> const held(t.m_Mutex);
    return t.m_Files.m_Rows.size();
  }
  // True once a totals line has been written (the log opens with it).
  static bool TotalsWritten(utl_IOTracker_Lvl0& t) {
    thr_ScopedLock<thr_Mutex> const held(t.m_Mutex);
    return t.m_TotalsLog != nullptr;
  }
};

inline std::string ReadText(std::filesystem::path const& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Lines(std::string const& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each case works in a directory of its own, with the variables it sets and
// the command line it gives; the tracker's holder and the store are
// finalised at the end, which writes the summary and closes the logs.
class IOTrackerTest : public ::testing::Test {
 protected:
  IOTrackerTest() : m_Environment(ScopedEnvironment::e_FromProcess), m_Here(m_Dir.Path()) {
    for (char const* name : {"FNR_IO_TRACK", "FNR_IO_TIMEPOINTS", "FNR_IO_TIMEINTERVAL", "FNR_IO_INDIVIDUAL"})
      m_Environment.Unset(name);
  }
  void SetUp() override {
    Finalize();
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  }
  void TearDown() override {
    Finalize();
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  }

  void Set(char const* name, char const* value) { m_Environment.Set(name, value); }
  static void CommandLine(std::vector<std::string> const& words) {
    std::vector<std::string> args{"prog"};
    args.insert(args.end(), words.begin(), words.end());
    SetUpCommandLine(args);
  }
  static utl_IOTracker* Tracker() { return utl_IOTracker_Container::Instance().GetIOTracker(); }
  static utl_IOTracker_Lvl0& Lvl0() { return *dynamic_cast<utl_IOTracker_Lvl0*>(Tracker()); }
  static void Finalize() { thr_GlobalSingletonBase<utl_IOTracker_Container>::Finalize(); }

  std::filesystem::path Path(std::string const& name) const { return m_Dir.Path() / name; }
  std::string Text(std::string const& name) const { return ReadText(Path(name)); }

  // Waits (bounded) until the tracker has written its first totals line.
  static bool WaitForFirstLine() {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!utl_IOTracker_Lvl0Probe::TotalsWritten(Lvl0())) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  TempDir m_Dir;
  ScopedEnvironment m_Environment;
  ScopedWorkingDirectory m_Here;
};

#endif
