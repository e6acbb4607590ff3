/*
 * Drives the I/O tracker with FNR_IO_TIMEPOINTS at 2, where it adds lines to ioTotal while the
 * program runs. The cases put their settings into the environment first, then obtain the tracker
 * or wait for its first line, and capture stderr only around the tear-down, so that the captured
 * text is what the tear-down prints. ioTotal is looked at after the tear-down, when no more lines
 * can be added.
 */
#include <gtest/gtest.h>

#include <thread>

#include "io_tracker_test_support.h"
#include "utl/utl_initialize.h"

namespace {

using IOTrackerTimePoints = IOTrackerTest;

TEST_F(IOTrackerTimePoints, TaskWritesLinesAndReportsDoneBeforeTheEnd) {
  Set("FNR_IO_TRACK", "1");
  Set("FNR_IO_TIMEPOINTS", "2");
  Set("FNR_IO_TIMEINTERVAL", "1");
  ASSERT_TRUE(WaitForFirstLine());
  testing::internal::CaptureStderr();
  // The test program's start-up holds the pair's one use: giving it back
  // runs the tear-down, which finalises the holder last.
  int outer = 0;
  utl_finalize(outer);
  std::string const err = testing::internal::GetCapturedStderr();
  // Takes the use back with the same counter, so that the tear-down at program exit again finds
  // one use to give back.
  utl_initialize(outer);
  EXPECT_EQ(err, "Completed TimedOutTask\n");
  auto const lines = Lines(Text("ioTotal"));
  ASSERT_GE(lines.size(), 3u);
  // rfind with position 0 matches only at the start of the line, so this is a prefix test on the
  // column header.
  EXPECT_EQ(lines[1].rfind("Elapsed Time, ", 0), 0u);
}

TEST_F(IOTrackerTimePoints, BadIntervalsFallBackToOneSecond) {
  for (char const* interval : {"-5", "abc", "0"}) {
    SCOPED_TRACE(interval);
    Set("FNR_IO_TRACK", "1");
    Set("FNR_IO_TIMEPOINTS", "2");
    Set("FNR_IO_TIMEINTERVAL", interval);
    auto const start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitForFirstLine());
    // An interval taken as zero or negative would give a line at once. The bound is 100 ms under
    // the second to allow for timer slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    testing::internal::CaptureStderr();
    Finalize();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Completed TimedOutTask\n");
    // The next round must not find the lines this one wrote.
    std::filesystem::remove(Path("ioTotal"));
  }
}

TEST_F(IOTrackerTimePoints, LongIntervalEndsAtTheStop) {
  Set("FNR_IO_TRACK", "1");
  Set("FNR_IO_TIMEPOINTS", "2");
  Set("FNR_IO_TIMEINTERVAL", "360000");
  ASSERT_NE(Tracker(), nullptr);
  testing::internal::CaptureStderr();
  // Waiting out the hour would run into the test's time-out.
  Finalize();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Completed TimedOutTask\n");
  // No interval has passed by the time of the stop, and the stop itself must not leave a file.
  EXPECT_FALSE(std::filesystem::exists(Path("ioTotal")));
}

TEST_F(IOTrackerTimePoints, TotalsEqualTheReportsOfEightThreads) {
  Set("FNR_IO_TRACK", "1");
  Set("FNR_IO_TIMEPOINTS", "2");
  Set("FNR_IO_TIMEINTERVAL", "1");
  utl_IOTracker& t = *Tracker();
  constexpr int s_Threads = 8;
  constexpr int s_Rounds = 2000;
  std::vector<std::thread> threads;
  for (int n = 0; n < s_Threads; ++n) {
    // n is captured by value because the loop goes on changing it. Each thread uses its own file
    // and unit number, so the threads meet only in the tracker's shared state.
    threads.emplace_back([&t, n] {
      t.RegisterFile(("file" + std::to_string(n)).c_str(), n);
      t.RegisterUnit(("unit" + std::to_string(n)).c_str(), n, 1);
      for (int i = 0; i < s_Rounds; ++i) {
        t.BeginFileRead(n);
        t.EndFileRead(n, 1024);
        t.BeginUnitWrite(n);
        t.EndUnitWrite(n, 2048);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  ASSERT_TRUE(WaitForFirstLine());
  // The threads have been joined, so a time point taken now covers all their reports, and the last
  // line can be held against the full totals.
  t.TimePoint();
  testing::internal::CaptureStderr();
  Finalize();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Completed TimedOutTask\n");
  auto const lines = Lines(Text("ioTotal"));
  ASSERT_GE(lines.size(), 3u);
  int writes = 0, reads = 0;
  double elapsed = 0, writeMB = 0, writeTime = 0, readMB = 0;
  ASSERT_EQ(std::sscanf(lines.back().c_str(), "%lf, %d, %lf, %lf, %d, %lf", &elapsed, &writes, &writeMB, &writeTime,
                        &reads, &readMB),
            6);
  EXPECT_EQ(writes, s_Threads * s_Rounds);
  EXPECT_EQ(reads, s_Threads * s_Rounds);
  // 8 * 2000 writes of 2048 bytes are 32768000 bytes, or 31.25 MB; the reads come to 15.625 MB.
  // Going through to_string rounds the expected value to six decimals, like a printed one.
  EXPECT_DOUBLE_EQ(writeMB, std::stod(std::to_string(s_Threads * s_Rounds * 2048.0 / 1048576.0)));
  EXPECT_DOUBLE_EQ(readMB, std::stod(std::to_string(s_Threads * s_Rounds * 1024.0 / 1048576.0)));
}

}  // namespace
