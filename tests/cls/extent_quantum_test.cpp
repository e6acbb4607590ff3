/*
 * Checks how extent quantum sizes are chosen from built-in defaults and environment variables, and
 * what is printed on the way. Each test sets variables, then asks for sizes through Output, which
 * runs the calls on a fresh thread and returns the captured text. The fresh thread matters because
 * a thread keeps what it first read, so later changes to the environment do not reach it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "cls/cls_ExtQuant.h"
#include "fresh_thread.h"

namespace {

// Each test sets the environment, then asks on a fresh thread, whose table
// reads the environment anew.
class ExtentQuantum : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so values from the shell or an earlier test are
  // removed first. Unsetting is needed, since an override set to an empty text still counts as
  // set.
  void SetUp() override {
    for (char const* name : {"EXTENT_QUANTUM_OVERRIDE", "EXTENT_QUANTUM_TINY", "EXTENT_QUANTUM_SMALL",
                             "EXTENT_QUANTUM_MEDIUM", "EXTENT_QUANTUM_LARGE", "EXTENT_QUANTUM_HUGE"})
      unsetenv(name);
  }
  void TearDown() override { SetUp(); }

  // Runs body on a fresh thread and gives what it wrote to standard output.
  static std::string Output(std::function<void()> const& body) {
    // The bodies write to the caller's locals by reference, so the thread has to be done before
    // this function returns and the capture is fetched.
    testing::internal::CaptureStdout();
    RunOnFreshThread(body);
    return testing::internal::GetCapturedStdout();
  }
};

char const* const k_Activated = "***** EXTENT_QUANTUM_OVERRIDE activated.\n";

// The sizes set here must be ignored while the override is absent: the large quantum stays 2048
// and not 4096.
TEST_F(ExtentQuantum, WithoutOverrideEveryQuantumIsItsDefaultSilently) {
  setenv("EXTENT_QUANTUM_LARGE", "4096", 1);
  setenv("EXTENT_QUANTUM_TINY", "9", 1);
  int32_t values[6] = {};
  std::string const out = Output([&] {
    values[0] = cls_ExtQuant::ExtentQuantumConstTiny();
    values[1] = cls_ExtQuant::ExtentQuantumConstSmall();
    values[2] = cls_ExtQuant::ExtentQuantumConstMedium();
    values[3] = cls_ExtQuant::ExtentQuantumConstLarge();
    values[4] = cls_ExtQuant::ExtentQuantumConstHuge();
    // Setting the override later does not show on this thread.
    setenv("EXTENT_QUANTUM_OVERRIDE", "1", 1);
    values[5] = cls_ExtQuant::ExtentQuantumConstLarge();
  });
  EXPECT_EQ(values[0], 4);
  EXPECT_EQ(values[1], 512);
  EXPECT_EQ(values[2], 1024);
  EXPECT_EQ(values[3], 2048);
  EXPECT_EQ(values[4], 4096);
  EXPECT_EQ(values[5], 2048);
  EXPECT_EQ(out, "");
}

TEST_F(ExtentQuantum, ValuesThatAreNoPositiveNumberGiveTheDefault) {
  struct Case {
    char const* text;
    int32_t expected;
  };
  // Leading blanks, a plus sign and trailing letters are accepted, so "12abc" gives 12. Zero,
  // negative numbers and text without digits give 512. 2147483647 is the largest value taken, and
  // one more falls back to 512.
  Case const cases[] = {
      {"0", 512},           {"-5", 512},      {"abc", 512},       {"", 512},           {"  ", 512},
      {"2147483648", 512},  {"99999999999999999999", 512},        {"-2147483649", 512}, {"+", 512},
      {"2147483647", 2147483647}, {"12abc", 12}, {"  42", 42},   {"+7", 7},           {"1", 1},
  };
  for (Case const& c : cases) {
    // An empty text is enough to switch the override on.
    setenv("EXTENT_QUANTUM_OVERRIDE", "", 1);
    setenv("EXTENT_QUANTUM_SMALL", c.text, 1);
    int32_t value = 0;
    std::string const out = Output([&] { value = cls_ExtQuant::ExtentQuantumConstSmall(); });
    EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(out, std::string(k_Activated) + "***** EXTENT_QUANTUM_SMALL = " + std::to_string(c.expected) + "\n")
        << '"' << c.text << '"';
  }
}

TEST_F(ExtentQuantum, EachNameIsReadAndReportedOncePerThread) {
  setenv("EXTENT_QUANTUM_OVERRIDE", "yes", 1);
  setenv("EXTENT_QUANTUM_HUGE", "8192", 1);
  int32_t first = 0, second = 0, medium = 0, custom = 0;
  std::string const out = Output([&] {
    first = cls_ExtQuant::ExtentQuantumConstHuge();
    // Changed after the first query, so the second one must still give 8192 and print nothing
    // more.
    setenv("EXTENT_QUANTUM_HUGE", "16", 1);
    second = cls_ExtQuant::ExtentQuantumConstHuge();
    medium = cls_ExtQuant::ExtentQuantumConstMedium();
    // A name outside the fixed five works too: its variable is not set, so the default 77 passed
    // in is returned and reported.
    custom = cls_ExtQuant::ExtentQuantum("MY_QUANTUM", 77);
  });
  EXPECT_EQ(first, 8192);
  EXPECT_EQ(second, 8192);
  EXPECT_EQ(medium, 1024);
  EXPECT_EQ(custom, 77);
  EXPECT_EQ(out, std::string(k_Activated) + "***** EXTENT_QUANTUM_HUGE = 8192\n" +
                     "***** EXTENT_QUANTUM_MEDIUM = 1024\n" + "***** MY_QUANTUM = 77\n");
}

TEST_F(ExtentQuantum, EveryThreadReportsForItself) {
  setenv("EXTENT_QUANTUM_OVERRIDE", "1", 1);
  setenv("EXTENT_QUANTUM_TINY", "8", 1);
  for (int round = 0; round < 2; ++round) {
    int32_t value = 0;
    std::string const out = Output([&] {
      value = cls_ExtQuant::ExtentQuantumConstTiny();
      // The second query adds another 8 to make 16, yet the output holds a single report. The next
      // round starts a new thread and prints both lines again.
      value += cls_ExtQuant::ExtentQuantumConstTiny();
    });
    EXPECT_EQ(value, 16);
    EXPECT_EQ(out, std::string(k_Activated) + "***** EXTENT_QUANTUM_TINY = 8\n");
  }
}

}  // namespace
