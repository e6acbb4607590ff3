/*
 * Collects counts, megabytes and times of file and unit operations and writes them to
 * comma-separated logs. Registration ties a number to a row by name; a Begin call restarts the
 * row's timer and the matching End call adds to its counters. Mark or TimePoint then writes one
 * line of running totals, and the destructor writes a summary. m_Mutex guards the tables and logs,
 * while m_SignalMutex and m_Signal serve only the stop handshake with the timed task.
 */
#include "utl/utl_IOTracker_Lvl0.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "plat/plat_Environment.h"
#include "plat/plat_TextFile.h"
#include "thr/thr_ScopedLock.h"
#include "thr/thr_ThreadPool.h"
#include "utl/utl_CommandLine.h"
#include "utl/utl_IOTracker_TimedOutTask.h"

namespace {

constexpr double s_BytesToMB = 1.0 / 1048576.0;
// Growth step shared by the number map and the row storage.
constexpr size_t s_Block = 24;
constexpr unsigned int s_DefaultIntervalMs = 1000;

// The variable read as atoi would, bounded to int; 0 when unset.
int VariableAsInt(char const* name) {
  std::optional<std::string> const value = plat_getEnvironment(name);
  if (!value) return 0;
  long long const number = std::strtoll(value->c_str(), nullptr, 10);
  // strtoll already stops at the limits of long long, so these two tests complete the clamping to
  // int.
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

// "FNR_IO_TIMEINTERVAL" in milliseconds: a positive whole number of
// hundredths whose milliseconds fit in 32 bits, else the default. Zero or a
// negative value would spin or sleep for weeks.
unsigned int TimePointInterval() {
  std::optional<std::string> const value = plat_getEnvironment("FNR_IO_TIMEINTERVAL");
  if (!value || value->empty()) return s_DefaultIntervalMs;
  unsigned long long hundredths = 0;
  for (char const c : *value) {
    if (c < '0' || c > '9') return s_DefaultIntervalMs;
    hundredths = hundredths * 10 + static_cast<unsigned>(c - '0');
    // Tested after every digit, so the sum cannot overflow and the later multiplication by 10
    // fits. "250" gives 2500 ms; "429496729" is the largest value accepted.
    if (hundredths > UINT_MAX / 10) return s_DefaultIntervalMs;
  }
  if (hundredths == 0) return s_DefaultIntervalMs;
  return static_cast<unsigned int>(hundredths * 10);
}

// An option that is absent gives nullopt, while one present with an empty value gives an empty
// string; the log names depend on the difference.
std::optional<std::string> OptionValue(utl_CommandLine const& store, char const* name) {
  if (!store.IsMember(name)) return std::nullopt;
  cow_String const value = store.ConstGetValue(name);
  return std::string(value.c_str(), static_cast<size_t>(value.Length()));
}

void WriteGroup(std::FILE* log, int32_t count, double megabytes, double seconds) {
  std::fprintf(log, ", %d, %f, %f", count, megabytes, seconds);
}

// Takes the pointer by reference and clears it, so closing twice does no harm.
void Close(std::FILE*& log) {
  if (log) std::fclose(log);
  log = nullptr;
}

}  // namespace

utl_IOTracker_Lvl0::utl_IOTracker_Lvl0() : m_Mutex(0) {
  int const track = VariableAsInt("FNR_IO_TRACK");
  // WriteLine reads the level as bits: 1 for the totals log, 2 for the incremental one. A value of
  // 2 selects only the second, 3 and above select both, and anything lower keeps the member's
  // initial value.
  if (track == 2) m_Level = 2;
  if (track > 2) m_Level = 3;
  bool const timePoints = VariableAsInt("FNR_IO_TIMEPOINTS") == 2;
  // Lines come either from Mark or from the timed task, not from both; this flag also decides
  // whether the header has a label column.
  m_MarkDriven = !timePoints;
  m_PerFileLogs = VariableAsInt("FNR_IO_INDIVIDUAL") > 0;
  {
    utl_CommandLine const store(utl_CommandLine::Instance());
    // The values are copied into strings, so the log names do not depend on the command line
    // object afterwards.
    m_OutputDirectory = OptionValue(store, "outdir");
    m_ScratchDirectory = OptionValue(store, "tmpdir");
    m_JobName = OptionValue(store, "job");
  }
  m_ElapsedTimer.Reset();
  m_ElapsedTimer.Start();
  // The task is handed over last: it may call TimePoint at once, and
  // everything it reads is set by then.
  if (timePoints) {
    thr_ThreadPool& pool = thr_ThreadPool::Instance();
    pool.AddThreads(1, thr_ThreadPool::e_timed);
    auto* task = new utl_IOTracker_TimedOutTask(this, TimePointInterval());
    m_TaskRunning = pool.RunTask(task, false, 0);
    // A refused task still belongs to this object. m_TaskRunning also tells the destructor whether
    // there is a task to wait for.
    if (!m_TaskRunning) delete task;
  }
}

// The order matters. The stop is requested first so that the task can end, the summary is written
// under the mutex, and the logs are closed only once the task is done and can no longer write to
// them.
utl_IOTracker_Lvl0::~utl_IOTracker_Lvl0() {
  RequestStop();
  {
    thr_ScopedLock<thr_Mutex> const held(m_Mutex);
    WriteSummary();
  }
  // m_Mutex has been released by now: the task may be inside TimePoint waiting for it, and waiting
  // here with it held would never end.
  if (m_TaskRunning) {
    std::unique_lock<std::mutex> signalHeld(m_SignalMutex);
    m_Signal.wait(signalHeld, [this] { return m_TaskDone.load(std::memory_order_acquire); });
  }
  for (Row& row : m_Files.m_Rows) Close(row.m_Log);
  Close(m_IncrementalLog);
  Close(m_TotalsLog);
}

void utl_IOTracker_Lvl0::Mark(char const* label) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // A null label becomes empty text, because null tells WriteLineStart to leave the label column
  // out.
  if (m_MarkDriven) WriteLine(label ? label : "");
}

void utl_IOTracker_Lvl0::TimePoint() {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // Null gives a line that starts with the elapsed time, matching the header for timed output.
  WriteLine(nullptr);
}

void utl_IOTracker_Lvl0::SetSuffix(char const* suffix) {
  // Under the mutex: log names are built from the suffix on other threads.
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // Only logs opened from now on carry the suffix; those already open keep their names.
  m_Suffix = std::string(suffix ? suffix : "");
}

void utl_IOTracker_Lvl0::BeginFileOpA(int id) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(FileRow(id));
}

void utl_IOTracker_Lvl0::EndFileOpA(int id) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // Numbers without a row are ignored throughout, so an operation on an unregistered file leaves
  // no trace.
  if (Row* row = FileRow(id)) {
    ++row->m_Counters.m_OpACount;
    row->m_Counters.m_OpATime += row->m_Timer.GetElapsedTime();
  }
}

// There is no matching Begin call, so the operation is counted without a time.
void utl_IOTracker_Lvl0::CountUnitOpA(int unit) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  if (Row* row = UnitRow(unit)) ++row->m_Counters.m_OpACount;
}

void utl_IOTracker_Lvl0::ReservedA(int) {}

void utl_IOTracker_Lvl0::BeginFileOpB(int id) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(FileRow(id));
}

void utl_IOTracker_Lvl0::EndFileOpB(int id) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  if (Row* row = FileRow(id)) {
    ++row->m_Counters.m_OpBCount;
    row->m_Counters.m_OpBTime += row->m_Timer.GetElapsedTime();
  }
}

void utl_IOTracker_Lvl0::RegisterFile(char const* name, int id) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Register(m_Files, name, id);
}

void utl_IOTracker_Lvl0::RegisterUnit(char const* name, int unit, int recordWords) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // The length is kept in words; EndUnitTransfer uses it when a transfer reports no byte count.
  if (Row* row = Register(m_Units, name, unit)) row->m_RecordWords = recordWords;
}

// Leaves the record length alone, so a unit whose name is already known keeps the one it had.
void utl_IOTracker_Lvl0::RegisterUnit(char const* name, int unit) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Register(m_Units, name, unit);
}

void utl_IOTracker_Lvl0::ReservedB(int, int) {}

void utl_IOTracker_Lvl0::BeginFileRead(int id) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(FileRow(id));
}

void utl_IOTracker_Lvl0::EndFileRead(int id, int64_t bytes) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  AddRead(FileRow(id), static_cast<double>(bytes) * s_BytesToMB);
}

void utl_IOTracker_Lvl0::BeginUnitRecordRead(int unit) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(UnitRow(unit));
}

void utl_IOTracker_Lvl0::EndUnitRecordRead(int unit, int) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  // -1 asks for the registered record length in place of a byte count.
  EndUnitTransfer(UnitRow(unit), false, -1);
}

void utl_IOTracker_Lvl0::BeginUnitRead(int unit) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(UnitRow(unit));
}

void utl_IOTracker_Lvl0::EndUnitRead(int unit, int bytes) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  EndUnitTransfer(UnitRow(unit), false, bytes);
}

void utl_IOTracker_Lvl0::ReservedC(int) {}
void utl_IOTracker_Lvl0::ReservedD(int, int, int) {}
void utl_IOTracker_Lvl0::ReservedE(int, int) {}

void utl_IOTracker_Lvl0::BeginFileWrite(int id) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(FileRow(id));
}

void utl_IOTracker_Lvl0::EndFileWrite(int id, int64_t bytes) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  AddWrite(FileRow(id), static_cast<double>(bytes) * s_BytesToMB);
}

void utl_IOTracker_Lvl0::BeginUnitRecordWrite(int unit) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(UnitRow(unit));
}

void utl_IOTracker_Lvl0::EndUnitRecordWrite(int unit, int record) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Row* row = UnitRow(unit);
  EndUnitTransfer(row, true, -1);
  // EndUnitTransfer copes with a null row itself, but this access needs its own test.
  if (row && record > row->m_Counters.m_HighestRecord) row->m_Counters.m_HighestRecord = record;
}

void utl_IOTracker_Lvl0::BeginUnitWrite(int unit) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  Restart(UnitRow(unit));
}

void utl_IOTracker_Lvl0::EndUnitWrite(int unit, int bytes) {
  thr_ScopedLock<thr_Mutex> const held(m_Mutex);
  EndUnitTransfer(UnitRow(unit), true, bytes);
}

void utl_IOTracker_Lvl0::ReservedF(int) {}
void utl_IOTracker_Lvl0::ReservedG(int, int, int) {}

bool utl_IOTracker_Lvl0::IsStopRequested() { return m_StopRequested.load(std::memory_order_acquire); }

void utl_IOTracker_Lvl0::SetTaskDone() {
  // Notifying with the mutex held keeps the destructor from leaving its wait, and so from
  // destroying m_Signal, while notify_all is still running.
  std::lock_guard<std::mutex> const held(m_SignalMutex);
  m_TaskDone.store(true, std::memory_order_release);
  m_Signal.notify_all();
}

void utl_IOTracker_Lvl0::RequestStop() {
  // The flag changes under the mutex, so a task that has just tested it and is about to sleep
  // cannot miss the notification.
  std::lock_guard<std::mutex> const held(m_SignalMutex);
  m_StopRequested.store(true, std::memory_order_release);
  m_Signal.notify_all();
}

// Returns true as soon as a stop is requested, at once if it already was, and false after the full
// interval. The predicate absorbs spurious wake-ups.
bool utl_IOTracker_Lvl0::WaitForStop(unsigned int milliseconds) {
  std::unique_lock<std::mutex> held(m_SignalMutex);
  return m_Signal.wait_for(held, std::chrono::milliseconds(milliseconds),
                           [this] { return m_StopRequested.load(std::memory_order_acquire); });
}

// Rows are identified by name, so a file registered again under another number goes on adding to
// the same counters. A number given a new name moves to that name's row, and the old row stays in
// the logs. A negative number registers nothing. The caller must hold m_Mutex.
utl_IOTracker_Lvl0::Row* utl_IOTracker_Lvl0::Register(Table& table, char const* name, int number) {
  if (number < 0) return nullptr;
  std::string const text(name ? name : "");
  size_t const index = static_cast<size_t>(number);
  // The size is rounded up to a whole block: number 30 gives (30 / 24 + 1) * 24 = 48 entries. New
  // entries hold -1, meaning no row.
  if (index >= table.m_Map.size()) table.m_Map.resize((index / s_Block + 1) * s_Block, -1);
  for (size_t row = 0; row < table.m_Rows.size(); ++row) {
    if (table.m_Rows[row].m_Name == text) {
      table.m_Map[index] = static_cast<int>(row);
      return &table.m_Rows[row];
    }
  }
  // Growing may move the rows, so a Row pointer is good only until the next registration; callers
  // use it within one hold of the mutex.
  if (table.m_Rows.size() == table.m_Rows.capacity()) table.m_Rows.reserve(table.m_Rows.size() + s_Block);
  Row& row = table.m_Rows.emplace_back();
  row.m_Name = text;
  // A plain prefix comparison with "tmpdir". Without that option every row counts as work.
  bool const scratch = m_ScratchDirectory && text.compare(0, m_ScratchDirectory->size(), *m_ScratchDirectory) == 0;
  row.m_Counters.m_Work = scratch ? 0 : 1;
  table.m_Map[index] = static_cast<int>(table.m_Rows.size() - 1);
  return &row;
}

utl_IOTracker_Lvl0::Row* utl_IOTracker_Lvl0::Find(Table& table, int number) {
  // Checked before the map is read, since operations may arrive with numbers that were never
  // registered.
  if (number < 0 || static_cast<size_t>(number) >= table.m_Map.size()) return nullptr;
  int const row = table.m_Map[static_cast<size_t>(number)];
  return row < 0 ? nullptr : &table.m_Rows[static_cast<size_t>(row)];
}

// Each row has a single timer, so a second Begin on the same row before the End discards the time
// measured so far.
void utl_IOTracker_Lvl0::Restart(Row* row) {
  if (!row) return;
  row->m_Timer.Reset();
  row->m_Timer.Start();
}

void utl_IOTracker_Lvl0::EndUnitTransfer(Row* row, bool write, int64_t bytes) {
  if (!row) return;
  row->m_Timer.Stop();
  // A negative count stands for one registered record at 4 bytes a word: 100 words count as 400
  // bytes. Zero is a real count and adds nothing to the size.
  double const size = bytes < 0 ? static_cast<double>(row->m_RecordWords) * 4.0 : static_cast<double>(bytes);
  if (write)
    AddWrite(row, size * s_BytesToMB);
  else
    AddRead(row, size * s_BytesToMB);
}

void utl_IOTracker_Lvl0::AddRead(Row* row, double megabytes) {
  if (!row) return;
  ++row->m_Counters.m_ReadCount;
  row->m_Counters.m_ReadMB += megabytes;
  row->m_Counters.m_ReadTime += row->m_Timer.GetElapsedTime();
}

void utl_IOTracker_Lvl0::AddWrite(Row* row, double megabytes) {
  if (!row) return;
  ++row->m_Counters.m_WriteCount;
  row->m_Counters.m_WriteMB += megabytes;
  row->m_Counters.m_WriteTime += row->m_Timer.GetElapsedTime();
}

std::FILE* utl_IOTracker_Lvl0::OpenLog(std::string const& name) const {
  std::string const full = m_Suffix ? name + "_" + *m_Suffix : name;
  return plat_createTextFile(full);
}

std::string utl_IOTracker_Lvl0::LogName(char const* extension) const {
  // The output directory counts only together with a job name: both give "out/job.ioTotal", the
  // job alone "job.ioTotal", and otherwise the bare extension is the name.
  if (m_OutputDirectory && m_JobName) return *m_OutputDirectory + "/" + *m_JobName + "." + extension;
  if (m_JobName) return *m_JobName + "." + extension;
  return extension;
}

std::string utl_IOTracker_Lvl0::FileLogName(std::string const& registered) const {
  // Callers on Linux register system paths, so both separators cut.
  size_t const cut = registered.find_last_of("\\/");
  // "/w/a.dat" is cut to "a.dat"; a name without a separator is used whole.
  std::string const base = cut == std::string::npos ? registered : registered.substr(cut + 1);
  if (m_OutputDirectory) return *m_OutputDirectory + "\\" + base + "_ioTotal";
  return base + "_ioTotal";
}

void utl_IOTracker_Lvl0::WriteHeader(std::FILE* log) const {
  // OpenLog may have failed, and callers pass its result on unchecked.
  if (!log) return;
  std::fputs("IO Tracking Totals\n", log);
  std::fputs(m_MarkDriven ? "Code Mark, Elapsed Time" : "Elapsed Time", log);
  // The column order has to match WriteLine: work before scratch, and writes before reads within
  // each.
  std::fputs(", Work Write Count, Work Write MB, Work Write Time", log);
  std::fputs(", Work Read Count, Work Read MB, Work Read Time", log);
  std::fputs(", Scratch Write Count, Scratch Write MB, Scratch Write Time", log);
  std::fputs(", Scratch Read Count, Scratch Read MB, Scratch Read Time", log);
  std::fputs("\n", log);
}

void utl_IOTracker_Lvl0::WriteLineStart(std::FILE* log, char const* label, double elapsed) const {
  if (label)
    std::fprintf(log, "%s, %f", label, elapsed);
  else
    std::fprintf(log, "%f", elapsed);
}

// Adds up only the read and write figures, over files and units alike; the caller must hold
// m_Mutex.
utl_IOTracker_Lvl0::Totals utl_IOTracker_Lvl0::SumTotals() const {
  Totals totals;
  for (Table const* table : {&m_Files, &m_Units}) {
    for (Row const& row : table->m_Rows) {
      Counters const& from = row.m_Counters;
      // Binding a reference here lets one set of additions serve both groups.
      Counters& to = from.m_Work == 0 ? totals.m_Scratch : totals.m_Work;
      to.m_WriteCount += from.m_WriteCount;
      to.m_WriteMB += from.m_WriteMB;
      to.m_WriteTime += from.m_WriteTime;
      to.m_ReadCount += from.m_ReadCount;
      to.m_ReadMB += from.m_ReadMB;
      to.m_ReadTime += from.m_ReadTime;
    }
  }
  return totals;
}

// Runs under m_Mutex, taken by Mark or TimePoint. Logs are opened at the first line that needs
// them, so a suffix set before then still counts.
void utl_IOTracker_Lvl0::WriteLine(char const* label) {
  double const elapsed = m_ElapsedTimer.GetElapsedTime();
  if (m_PerFileLogs) {
    // Worked out before the totals part moves m_TotalsLastFlush on, so all per-file logs share one
    // decision for this line.
    bool const flush = elapsed - m_TotalsLastFlush > 10.0;
    for (Row& row : m_Files.m_Rows) {
      if (!row.m_Log) {
        std::string const name = FileLogName(row.m_Name);
        row.m_Log = OpenLog(name);
        std::fprintf(stderr, "OpenCIndivualOut  --  file path = %s\n", row.m_Name.c_str());
        std::fprintf(stderr, "   outFileName = %s\n", (m_Suffix ? name + "_" + *m_Suffix : name).c_str());
      }
      // A log that did not open is skipped for this line and tried again at the next.
      if (!row.m_Log) continue;
      WriteLineStart(row.m_Log, label, elapsed);
      Counters const& c = row.m_Counters;
      WriteGroup(row.m_Log, c.m_WriteCount, c.m_WriteMB, c.m_WriteTime);
      WriteGroup(row.m_Log, c.m_ReadCount, c.m_ReadMB, c.m_ReadTime);
      std::fputs("\n", row.m_Log);
      if (flush) std::fflush(row.m_Log);
    }
  }
  if ((m_Level & 2) && !m_IncrementalLog) {
    m_IncrementalLog = OpenLog(LogName("ioInc"));
    WriteHeader(m_IncrementalLog);
  }
  if (m_Level & 1) {
    if (!m_TotalsLog) {
      m_TotalsLog = OpenLog(LogName("ioTotal"));
      WriteHeader(m_TotalsLog);
    }
    if (!m_TotalsLog) return;
    Totals const totals = SumTotals();
    WriteLineStart(m_TotalsLog, label, elapsed);
    for (Counters const* c : {&totals.m_Work, &totals.m_Scratch}) {
      WriteGroup(m_TotalsLog, c->m_WriteCount, c->m_WriteMB, c->m_WriteTime);
      WriteGroup(m_TotalsLog, c->m_ReadCount, c->m_ReadMB, c->m_ReadTime);
    }
    std::fputs("\n", m_TotalsLog);
    // Flushing at intervals spares a write to disk for every line; lines written since the last
    // flush wait in the buffer until the next one or the close.
    if (elapsed - m_TotalsLastFlush > m_FlushInterval) {
      std::fflush(m_TotalsLog);
      m_TotalsLastFlush = elapsed;
    }
  }
}

// Opens and closes its own log, so it leaves nothing for the destructor to clean up. The caller
// holds m_Mutex while the rows are read.
void utl_IOTracker_Lvl0::WriteSummary() {
  std::FILE* log = OpenLog(LogName("ioFileSummary"));
  if (!log) return;
  std::fputs("IO Summary for All Files\n\n", log);
  // The values match m_Work, where 1 is work and 0 scratch; each group lists files before units.
  for (int32_t const work : {1, 0}) {
    std::fputs(work ? "WORK DIRECTORY FILES\n" : "\n\nSCRATCH DIRECTORY FILES\n", log);
    for (Table const* table : {&m_Files, &m_Units}) {
      for (Row const& row : table->m_Rows) {
        Counters const& c = row.m_Counters;
        if (c.m_Work != work) continue;
        // The columns are name, megabytes written, write time, megabytes read and read time; the
        // log itself does not label them.
        std::fprintf(log, "%s, %f, %f, %f, %f\n", row.m_Name.c_str(), c.m_WriteMB, c.m_WriteTime, c.m_ReadMB,
                     c.m_ReadTime);
      }
    }
  }
  std::fputs("\n", log);
  std::fclose(log);
}
