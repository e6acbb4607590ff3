#ifndef UTL_UTL_IOTRACKER_LVL0_H
#define UTL_UTL_IOTRACKER_LVL0_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "thr/thr_Mutex.h"
#include "typ/plintor_api.h"
#include "utl/utl_IOTracker.h"
#include "vessik/omi_Timer.h"

// The I/O tracker: counts per file and per unit, with the totals,
// incremental, per-file and summary logs. Set up from the environment:
//   "FNR_IO_TRACK"        1: totals log; 2: incremental log; above 2: both.
//   "FNR_IO_TIMEPOINTS"   2: a pool task writes a line every interval and
//                         marks write nothing; otherwise lines follow marks.
//   "FNR_IO_TIMEINTERVAL" the interval in hundredths of a second (a positive
//                         whole number; anything else gives 1000 ms).
//   "FNR_IO_INDIVIDUAL"   above 0: a log of its own for every file.
// and from the command-line options "outdir", "tmpdir" and "job". Every
// operation is serialised by one mutex; ids and unit numbers that were never
// registered are ignored.
class PLINTOR_API utl_IOTracker_Lvl0 : public utl_IOTracker {
 public:
  utl_IOTracker_Lvl0();
  ~utl_IOTracker_Lvl0() override;
  utl_IOTracker_Lvl0(utl_IOTracker_Lvl0 const&) = delete;
  utl_IOTracker_Lvl0& operator=(utl_IOTracker_Lvl0 const&) = delete;

  void Mark(char const* label) override;
  void TimePoint() override;
  void SetSuffix(char const* suffix) override;
  void BeginFileOpA(int id) override;
  void EndFileOpA(int id) override;
  void CountUnitOpA(int unit) override;
  void ReservedA(int) override;
  void BeginFileOpB(int id) override;
  void EndFileOpB(int id) override;
  void RegisterFile(char const* name, int id) override;
  void RegisterUnit(char const* name, int unit, int recordWords) override;
  void RegisterUnit(char const* name, int unit) override;
  void ReservedB(int, int) override;
  void BeginFileRead(int id) override;
  void EndFileRead(int id, int64_t bytes) override;
  void BeginUnitRecordRead(int unit) override;
  void EndUnitRecordRead(int unit, int) override;
  void BeginUnitRead(int unit) override;
  void EndUnitRead(int unit, int bytes) override;
  void ReservedC(int) override;
  void ReservedD(int, int, int) override;
  void ReservedE(int, int) override;
  void BeginFileWrite(int id) override;
  void EndFileWrite(int id, int64_t bytes) override;
  void BeginUnitRecordWrite(int unit) override;
  void EndUnitRecordWrite(int unit, int record) override;
  void BeginUnitWrite(int unit) override;
  void EndUnitWrite(int unit, int bytes) override;
  void ReservedF(int) override;
  void ReservedG(int, int, int) override;
  bool IsStopRequested() override;
  void SetTaskDone() override;
  void RequestStop() override;

  // Waits up to the milliseconds or until a stop is requested; true when it
  // has been. The time-point task sleeps here.
  bool WaitForStop(unsigned int milliseconds);

 private:
  // Reads the tables and the set-up from the tests.
  friend struct utl_IOTracker_Lvl0Probe;

  struct Counters {
    int32_t m_WriteCount = 0;
    double m_WriteMB = 0.0;
    double m_WriteTime = 0.0;
    int32_t m_ReadCount = 0;
    double m_ReadMB = 0.0;
    double m_ReadTime = 0.0;
    int32_t m_OpACount = 0;
    double m_OpATime = 0.0;
    int32_t m_OpBCount = 0;
    double m_OpBTime = 0.0;
    // 1 work, 0 scratch, 2 fresh.
    int32_t m_Work = 2;
    int64_t m_HighestRecord = 0;
  };
  struct Row {
    std::string m_Name;
    omi_Timer m_Timer;
    Counters m_Counters;
    int32_t m_RecordWords = 0;
    // The file's own log; null until opened (files only).
    std::FILE* m_Log = nullptr;
  };
  // The rows, and the map from id to row (-1: none).
  struct Table {
    std::vector<int> m_Map;
    std::vector<Row> m_Rows;
  };
  struct Totals {
    Counters m_Work;
    Counters m_Scratch;
  };

  // Register into the table; the row, or null for a negative number.
  Row* Register(Table& table, char const* name, int number);
  // The row of the number, or null when it has none. Under the mutex.
  static Row* Find(Table& table, int number);
  Row* FileRow(int id) { return Find(m_Files, id); }
  Row* UnitRow(int unit) { return Find(m_Units, unit); }
  // Restarts the row's timer.
  static void Restart(Row* row);
  // Stops the unit's timer and counts a transfer of the bytes, or of one
  // record when bytes is negative.
  static void EndUnitTransfer(Row* row, bool write, int64_t bytes);
  static void AddRead(Row* row, double megabytes);
  static void AddWrite(Row* row, double megabytes);

  void WriteLine(char const* label);
  void WriteSummary();
  Totals SumTotals() const;
  void WriteLineStart(std::FILE* log, char const* label, double elapsed) const;
  void WriteHeader(std::FILE* log) const;
  std::string LogName(char const* extension) const;
  std::string FileLogName(std::string const& registered) const;
  std::FILE* OpenLog(std::string const& name) const;

  omi_Timer m_ElapsedTimer;
  std::FILE* m_TotalsLog = nullptr;
  double m_TotalsLastFlush = 0.0;
  std::FILE* m_IncrementalLog = nullptr;
  double m_FlushInterval = 10.0;
  std::optional<std::string> m_OutputDirectory;
  std::optional<std::string> m_ScratchDirectory;
  std::optional<std::string> m_JobName;
  std::optional<std::string> m_Suffix;
  Table m_Files;
  Table m_Units;
  int32_t m_Level = 1;
  bool m_MarkDriven = true;
  bool m_PerFileLogs = false;
  std::atomic<bool> m_StopRequested{false};
  std::atomic<bool> m_TaskDone{false};
  // Set when the pool took the time-point task.
  bool m_TaskRunning = false;
  thr_Mutex m_Mutex;
  // Wakes the time-point task at a stop and the destructor at its end.
  std::mutex m_SignalMutex;
  std::condition_variable m_Signal;
};

#endif
