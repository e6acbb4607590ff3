/*
 * Logs the resource use of the process to a text file named after the monitor, with the suffix
 * .use, when FNR_RESOURCE_MONITOR is set. Initialize opens the log and must come first; until
 * then, and when the variable is unset or the log cannot be created, marks and timers do nothing.
 * Mark writes its line at once, while timers add up in memory and are written as a table by the
 * destructor.
 */
#include "utl/utl_ResourceMonitor.h"

#include <cinttypes>
#include <string>

#include "plat/plat_Environment.h"
#include "plat/plat_ProcessUsage.h"
#include "plat/plat_TextFile.h"
#include "utl/utl_FilePath.h"

template class omi_SingletonBase<utl_ResourceMonitor>;
template class omi_Singleton<utl_ResourceMonitor>;

namespace {

std::string VariableOrQuestionMark(char const* name) {
  std::optional<std::string> const value = plat_getEnvironment(name);
  return value ? *value : std::string("?");
}

}  // namespace

utl_ResourceMonitor::a_timer_record::a_timer_record()
    : m_Used(false),
      m_StartUser(0.0),
      m_StartSystem(0.0),
      m_StartWall(0.0),
      m_User(0.0),
      m_System(0.0),
      m_Wall(0.0),
      m_Count(0) {}

utl_ResourceMonitor::a_timer_record::~a_timer_record() = default;

utl_ResourceMonitor::utl_ResourceMonitor()
    : m_Initialized(false),
      m_Enabled(false),
      m_FullLabels(false),
      m_MethodMarks(false),
      m_MarkCounter(1),
      m_Log(nullptr),
      m_ProcessId(0) {}

utl_ResourceMonitor::~utl_ResourceMonitor() {
  // m_Enabled is true only while m_Log is open, so otherwise there is nothing to write or close.
  if (!m_Enabled) return;
  cow_String end(m_Name);
  end += "-End";
  Mark(end);
  std::fputs("!Phase,Wall,Mark,UserCPU,SysCPU,WSP,WS,", m_Log);
  std::fputs("CPU,QPPP,QPP,QNPPP,QNPP,PageFaults,", m_Log);
  std::fputs("PeakPageFileUsage,0,0,0,ProcessID\n", m_Log);
  std::fputs("!Timer Summary                     # calls     CPU/call      CPU       Elapsed\n", m_Log);
  for (int i = 0; i < s_TimerCount; ++i) {
    a_timer_record const& t = m_Timers[i];
    // m_Count grows in StopTimer, so a timer started but not stopped once is left out, and the
    // division below does not meet 0. With 1.5 s user, 0.5 s system and 4 calls, CPU/call is 2.0 /
    // 4 = 0.5000.
    if (!t.m_Used || t.m_Count <= 0) continue;
    double const cpu = t.m_User + t.m_System;
    std::fprintf(m_Log, "!Timer %d :", i);
    std::fprintf(m_Log, "   %20s", t.m_Name.c_str());
    std::fprintf(m_Log, "   %d ", t.m_Count);
    std::fprintf(m_Log, "     %.4f ", cpu / t.m_Count);
    std::fprintf(m_Log, "     %.4f ", cpu);
    std::fprintf(m_Log, "     %.1f \n", t.m_Wall);
  }
  std::fclose(m_Log);
}

// The steady clock is not moved by changes to the system time. Its zero point is arbitrary, so
// only the difference between two results means anything.
double utl_ResourceMonitor::WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Can be called again: an open log is closed first, and mark numbers restart at 1. Other values of
// the variable turn the monitor on as well; FULL, METHOD and FULLMETHOD also select uncut labels,
// method marks or both.
void utl_ResourceMonitor::Initialize(char const* name) {
  m_Name = cow_String(name);
  m_Initialized = true;
  m_Enabled = false;
  m_MarkCounter = 1;
  if (m_Log) {
    std::fclose(m_Log);
    m_Log = nullptr;
  }
  std::optional<std::string> const mode = plat_getEnvironment("FNR_RESOURCE_MONITOR");
  if (!mode) return;
  m_FullLabels = false;
  m_MethodMarks = false;
  std::string const sequence = VariableOrQuestionMark("FENMAR_SEQ");
  std::string const computer = VariableOrQuestionMark("COMPUTERNAME");
  std::string const processor = VariableOrQuestionMark("PROCESSOR_IDENTIFIER");
  std::string const version = VariableOrQuestionMark("FENMAR_VERSION");
  if (*mode == "FULL") m_FullLabels = true;
  if (*mode == "METHOD") m_MethodMarks = true;
  if (*mode == "FULLMETHOD") m_FullLabels = m_MethodMarks = true;
  m_StartTime = std::chrono::steady_clock::now();
  // Clearing m_Used is enough, since StartTimer resets the totals of an unused record.
  for (a_timer_record& t : m_Timers) t.m_Used = false;

  cow_String logName(m_Name);
  logName += ".use";
  cow_String const path = utl_FilePath(logName, cow_String()).AbsolutePathName();
  m_Log = plat_createTextFile(path.c_str());
  // Without a log the monitor stays disabled rather than writing nowhere.
  if (!m_Log) return;
  // Mark and the timers test this flag, so it has to be set before the calls below.
  m_Enabled = true;
  std::fprintf(m_Log, "!Snapshot = %s\n", sequence.c_str());
  std::fprintf(m_Log, "!Version = %s\n", version.c_str());
  std::fprintf(m_Log, "!Host = %s %s\n", computer.c_str(), processor.c_str());
  m_ProcessId = plat_getProcessId();

  cow_String start(m_Name);
  start += "-Start";
  Mark(start);
  cow_String const self("Self");
  // Timing nothing 1000 times shows in the summary what the timer calls themselves cost.
  for (int i = 0; i < 1000; ++i) {
    StartTimer(s_SelfTimer, self);
    StopTimer(s_SelfTimer);
  }
}

void utl_ResourceMonitor::Mark(cow_String const& label) {
  if (!m_Initialized || !m_Enabled) return;
  plat_ProcessUsage const usage = plat_getProcessUsage();
  long long const wall =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_StartTime).count();
  std::fprintf(m_Log, "%s.%d", m_Name.c_str(), m_MarkCounter);
  ++m_MarkCounter;
  std::fprintf(m_Log, " %lld", wall);
  std::string text(label.c_str(), static_cast<size_t>(label.Length()));
  if (m_FullLabels) {
    std::fprintf(m_Log, " %s", text.c_str());
  } else {
    // Cut to 40 characters from both ends: a label of 50 keeps its first 19, an underscore and its
    // last 20.
    if (text.size() > 40) text = text.substr(0, 19) + "_" + text.substr(text.size() - 20);
    std::fprintf(m_Log, " %40.40s", text.c_str());
  }
  // Memory values pass 4 GiB on a 64-bit process: unsigned 64-bit decimals.
  // The quota-pool columns have no counterpart here and read 0.
  std::fprintf(m_Log,
               " %.1f %.1f %" PRIu64 " %" PRIu64 " %.1f %d %d %d %d %" PRIu64 " %" PRIu64 " %d %d %d %d \n",
               usage.m_UserSeconds, usage.m_SystemSeconds, usage.m_PeakResidentBytes, usage.m_ResidentBytes,
               usage.m_UserSeconds + usage.m_SystemSeconds, 0, 0, 0, 0, usage.m_PageFaults,
               usage.m_PeakVirtualBytes, 0, 0, 0, m_ProcessId);
  // Flushed per mark, so the lines written so far are not lost if the process dies.
  std::fflush(m_Log);
}

void utl_ResourceMonitor::MarkMethod(cow_String const& label) {
  if (m_MethodMarks) Mark(label);
}

void utl_ResourceMonitor::StartTimer(int timer, cow_String const& name) {
  if (!m_Enabled || timer < 0 || timer >= s_TimerCount) return;
  a_timer_record& t = m_Timers[timer];
  // The first start fixes the name; later starts keep it and the totals. Starting a timer that is
  // already running replaces its start values, so the earlier interval is not counted.
  if (!t.m_Used) {
    t.m_Used = true;
    t.m_Name = name;
    t.m_User = t.m_System = t.m_Wall = 0.0;
    t.m_Count = 0;
  }
  plat_getProcessTimes(t.m_StartUser, t.m_StartSystem);
  t.m_StartWall = WallSeconds();
}

void utl_ResourceMonitor::StopTimer(int timer) {
  if (!m_Enabled || timer < 0 || timer >= s_TimerCount) return;
  a_timer_record& t = m_Timers[timer];
  double user = 0.0;
  double system = 0.0;
  plat_getProcessTimes(user, system);
  ++t.m_Count;
  t.m_User += user - t.m_StartUser;
  t.m_System += system - t.m_StartSystem;
  t.m_Wall += WallSeconds() - t.m_StartWall;
}
