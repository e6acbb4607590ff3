#ifndef TESTS_UTL_COMMAND_LINE_TEST_SUPPORT_H
#define TESTS_UTL_COMMAND_LINE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cow/cow_List.h"
#include "utl/utl_CommandLine.h"
#include "utl/utl_CommandLineSetup.h"

// The store's filling members, for the tests.
struct utl_CommandLineFiller {
  static void SetArgs(std::vector<std::string> const& args) {
    std::vector<char const*> argv;
    for (std::string const& a : args) argv.push_back(a.c_str());
    utl_CommandLine::Instance().SetArgs(static_cast<int>(argv.size()), argv.data());
  }
  static void SetArgsList(std::vector<std::string> const& args) {
    cow_List<cow_String> list;
    for (std::string const& a : args) list.Append(cow_String(a.c_str(), static_cast<int32_t>(a.size())));
    utl_CommandLine::Instance().SetArgsList(list);
  }
};

// Hands the words to utl_CommandLineSetup as a program's argv.
inline void SetUpCommandLine(std::vector<std::string> const& args) {
  std::vector<char const*> argv;
  for (std::string const& a : args) argv.push_back(a.c_str());
  utl_CommandLineSetup(static_cast<int>(argv.size()), argv.data());
}

// Every test starts from an empty store and leaves none behind.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { thr_GlobalSingletonBase<utl_CommandLine>::Finalize(); }
  void TearDown() override { thr_GlobalSingletonBase<utl_CommandLine>::Finalize(); }

  static utl_CommandLine& Store() { return utl_CommandLine::Instance(); }

  // The stored arguments in order.
  static std::vector<std::string> Arguments() {
    std::vector<std::string> out;
    for (int i = 0; i < Store().Size(); ++i) out.push_back(Store().ConstGet(i).c_str());
    return out;
  }
};

#endif
