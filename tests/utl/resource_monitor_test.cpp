/*
 * Checks the log that the resource monitor writes, from its header lines through the marks to the
 * timer summary. The monitor is one shared instance, so the fixture finalises it before and after
 * each case and lets it work in a temporary directory with its variables unset. A case sets
 * FNR_RESOURCE_MONITOR before Initialize, makes its marks and timer calls, and then ends the
 * monitor, which completes the log. Only after that are the lines read and compared.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sstream>

#include "io_tracker_test_support.h"
#include "utl/utl_ResourceMonitor.h"

namespace {

// Each case gets a monitor of its own in a directory of its own.
class ResourceMonitor : public ::testing::Test {
 protected:
  ResourceMonitor() : m_Environment(ScopedEnvironment::e_FromProcess), m_Here(m_Dir.Path()) {
    for (char const* name : {"FNR_RESOURCE_MONITOR", "FENMAR_SEQ", "COMPUTERNAME", "PROCESSOR_IDENTIFIER",
                             "FENMAR_VERSION"})
      m_Environment.Unset(name);
  }
  void SetUp() override { omi_SingletonBase<utl_ResourceMonitor>::Finalize(); }
  void TearDown() override { omi_SingletonBase<utl_ResourceMonitor>::Finalize(); }

  static utl_ResourceMonitor& Monitor() { return utl_ResourceMonitor::Instance(); }
  // Finalises the monitor and returns the lines of its log.
  std::vector<std::string> Finish(char const* name = "run") {
    omi_SingletonBase<utl_ResourceMonitor>::Finalize();
    // The log takes the name given to Initialize with .use added, and lies in the working
    // directory that m_Here has set.
    return Lines(ReadText(m_Dir.Path() / (std::string(name) + ".use")));
  }
  // The label field of a mark line (it follows the phase and the seconds).
  static std::string LabelOf(std::string const& line, bool full) {
    size_t const afterPhase = line.find(' ');
    size_t const afterWall = line.find(' ', afterPhase + 1);
    // A shortened label fills exactly 40 columns and may start with blanks, so it is cut by width.
    // A full label has no fixed width and ends at the next blank.
    if (!full) return line.substr(afterWall + 1, 40);
    return line.substr(afterWall + 1, line.find(' ', afterWall + 1) - afterWall - 1);
  }

  // Declared first because m_Here is built from its path. Destruction runs in reverse, so the
  // directory outlives the other two.
  TempDir m_Dir;
  ScopedEnvironment m_Environment;
  ScopedWorkingDirectory m_Here;
};

// 26 + 26 + 8 = 60 characters without a blank, longer than the 40-column label field.
std::string const s_Sixty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";

TEST_F(ResourceMonitor, UnsetVariableWritesNothing) {
  // The calls are still made, and each of them must do nothing while the variable is unset.
  Monitor().Initialize("run");
  Monitor().Mark("m");
  Monitor().StartTimer(0, "t");
  Monitor().StopTimer(0);
  omi_SingletonBase<utl_ResourceMonitor>::Finalize();
  EXPECT_TRUE(std::filesystem::is_empty(m_Dir.Path()));
}

TEST_F(ResourceMonitor, ModesChooseLabelsAndMethodMarks) {
  struct Case {
    char const* mode;
    bool full;
    bool method;
  };
  // The words match only in capitals: "full" and the empty value still switch the monitor on, but
  // with short labels and without method marks.
  for (Case const& c : {Case{"FULL", true, false}, Case{"METHOD", false, true}, Case{"FULLMETHOD", true, true},
                        Case{"full", false, false}, Case{"", false, false}}) {
    SCOPED_TRACE(c.mode);
    m_Environment.Set("FNR_RESOURCE_MONITOR", c.mode);
    Monitor().Initialize("run");
    Monitor().Mark(s_Sixty.c_str());
    Monitor().MarkMethod("method");
    auto const lines = Finish();
    ASSERT_GE(lines.size(), 5u);
    // Index 4 follows three header lines and the run-Start mark. The short form keeps the first 19
    // characters, an underscore and the last 20, which makes 40.
    EXPECT_EQ(LabelOf(lines[4], c.full), c.full ? s_Sixty : s_Sixty.substr(0, 19) + "_" + s_Sixty.substr(40));
    bool const methodWritten = lines[5].find("method ") != std::string::npos;
    EXPECT_EQ(methodWritten, c.method) << lines[5];
  }
}

TEST_F(ResourceMonitor, ShortLabelsArePaddedAndPhasesCount) {
  m_Environment.Set("FNR_RESOURCE_MONITOR", "1");
  Monitor().Initialize("run");
  // Exactly 40 characters, the longest label that goes in unshortened.
  Monitor().Mark(s_Sixty.substr(0, 40).c_str());
  Monitor().Mark("short");
  auto const lines = Finish();
  ASSERT_GE(lines.size(), 7u);
  // The fixture unsets the variables behind these header lines, hence the question marks.
  EXPECT_EQ(lines[0], "!Snapshot = ?");
  EXPECT_EQ(lines[1], "!Version = ?");
  EXPECT_EQ(lines[2], "!Host = ? ?");
  // The label is right-aligned: run-Start has 9 characters, so 31 blanks come before it. The 0 is
  // the time in seconds.
  EXPECT_EQ(lines[3].rfind("run.1 0 " + std::string(40 - 9, ' ') + "run-Start ", 0), 0u) << lines[3];
  EXPECT_EQ(LabelOf(lines[4], false), s_Sixty.substr(0, 40));
  EXPECT_EQ(lines[4].rfind("run.2 ", 0), 0u);
  EXPECT_EQ(LabelOf(lines[5], false), std::string(35, ' ') + "short");
  EXPECT_EQ(lines[5].rfind("run.3 ", 0), 0u);
  EXPECT_EQ(lines[6].rfind("run.4 0 " + std::string(40 - 7, ' ') + "run-End ", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7], "!Phase,Wall,Mark,UserCPU,SysCPU,WSP,WS,CPU,QPPP,QPP,QNPPP,QNPP,PageFaults,"
                      "PeakPageFileUsage,0,0,0,ProcessID");
  EXPECT_EQ(lines[8], "!Timer Summary                     # calls     CPU/call      CPU       Elapsed");
}

TEST_F(ResourceMonitor, TimersSummariseWhatWasUsed) {
  m_Environment.Set("FNR_RESOURCE_MONITOR", "1");
  Monitor().Initialize("run");
  Monitor().StartTimer(3, "first");
  // Starting a timer that is already running must change neither its label nor its count, so the
  // summary shows "first" with one call.
  Monitor().StartTimer(3, "second");
  Monitor().StopTimer(3);
  Monitor().StartTimer(5, "never stopped");
  // Timer 7 was never started, and 21 and -1 are outside the range; none of these calls may add a
  // summary line.
  Monitor().StopTimer(7);
  Monitor().StartTimer(21, "out of range");
  Monitor().StopTimer(-1);
  auto const lines = Finish();
  std::vector<std::string> timers;
  for (std::string const& line : lines)
    if (line.rfind("!Timer ", 0) == 0 && line.rfind("!Timer Summary", 0) != 0) timers.push_back(line);
  // Only timer 3 and timer 20 remain. Timer 20 is the monitor's own, written although nothing here
  // starts it; timer 5 was never stopped and is left out.
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_EQ(timers[0].rfind("!Timer 3 :                  first   1      ", 0), 0u) << timers[0];
  EXPECT_EQ(timers[1].rfind("!Timer 20 :                   Self   1000      ", 0), 0u) << timers[1];
  EXPECT_EQ(timers[1].back(), ' ');
}

TEST_F(ResourceMonitor, MarkLinesHoldTheProcessCounters) {
  m_Environment.Set("FNR_RESOURCE_MONITOR", "1");
  Monitor().Initialize("run");
  Monitor().Mark("probe");
  rusage after{};
  // Read after the mark, so these counters are upper bounds for the values in the log.
  ASSERT_EQ(getrusage(RUSAGE_SELF, &after), 0);
  auto const lines = Finish();
  ASSERT_GE(lines.size(), 5u);
  std::string const& line = lines[4];
  EXPECT_EQ(line.back(), ' ');
  // Continues after the five letters of "probe", which leaves the fields that follow the label.
  std::istringstream in(line.substr(line.find("probe") + 5));
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  ASSERT_EQ(fields.size(), 15u) << line;
  double const user = std::stod(fields[0]);
  double const system = std::stod(fields[1]);
  auto seconds = [](timeval t) { return t.tv_sec + t.tv_usec / 1e6; };
  // The values are rounded to a tenth.
  EXPECT_LE(user, seconds(after.ru_utime) + 0.05);
  // 0.05 is the most that rounding to a tenth can add.
  EXPECT_LE(system, seconds(after.ru_stime) + 0.05);
  // By the header line, fields 2 and 3 are WSP and WS; the first must never be the smaller.
  EXPECT_GE(std::stoull(fields[2]), std::stoull(fields[3]));
  EXPECT_GT(std::stoull(fields[3]), 0u);
  // Fields 5 to 8 are the columns QPPP to QNPP, and 11 to 13 are the ones the header itself calls
  // 0. Field 10 is PeakPageFileUsage and field 14 ProcessID.
  for (int i : {5, 6, 7, 8, 11, 12, 13}) EXPECT_EQ(fields[i], "0");
  EXPECT_GT(std::stoull(fields[10]), 0u);
  EXPECT_EQ(fields[14], std::to_string(getpid()));
}

TEST_F(ResourceMonitor, UncreatableLogLeavesTheMonitorDisabled) {
  m_Environment.Set("FNR_RESOURCE_MONITOR", "FULL");
  // The directory "missing" does not exist, so the log cannot be created. The mark and the
  // finalising must then pass without effect, and the directory must not be created either.
  Monitor().Initialize("missing/run");
  Monitor().Mark("m");
  omi_SingletonBase<utl_ResourceMonitor>::Finalize();
  EXPECT_TRUE(std::filesystem::is_empty(m_Dir.Path()));
}

}  // namespace
