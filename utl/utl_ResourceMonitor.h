#ifndef UTL_UTL_RESOURCEMONITOR_H
#define UTL_UTL_RESOURCEMONITOR_H

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "cow/cow_String.h"
#include "thr/omi_Singleton.h"
#include "typ/plintor_api.h"

class utl_ResourceMonitor;
extern template class omi_SingletonBase<utl_ResourceMonitor>;
extern template class omi_Singleton<utl_ResourceMonitor>;

// A log of the process's resource use, "<name>.use" in the working
// directory: a line per mark with the elapsed seconds, the CPU times and the
// memory counters, and at the end a summary of up to 21 timers (0 to 20; 20
// times the monitor's own start/stop cost as "Self"). Nothing happens unless
// "FNR_RESOURCE_MONITOR" is set: "FULL" writes labels whole, "METHOD" counts
// method marks, "FULLMETHOD" both. The host finalises the monitor
// (omi_SingletonBase's Finalize), which writes the end mark and the summary.
// Meant for one thread; it takes no lock. Wall times come from the monotonic
// clock.
class PLINTOR_API utl_ResourceMonitor : public omi_Singleton<utl_ResourceMonitor> {
 public:
  static constexpr int s_TimerCount = 21;
  static constexpr int s_SelfTimer = 20;

  struct a_timer_record {
    a_timer_record();
    ~a_timer_record();
    bool m_Used;
    cow_String m_Name;
    double m_StartUser;
    double m_StartSystem;
    double m_StartWall;
    double m_User;
    double m_System;
    double m_Wall;
    int32_t m_Count;
  };

  // Sets the monitor up and writes the header and the start mark. When the
  // log cannot be created, the monitor stays disabled.
  void Initialize(char const* name);
  void Mark(cow_String const& label);
  // A mark only when method marks are on.
  void MarkMethod(cow_String const& label);
  // Timers 0 to 20; other numbers are ignored. The first start names a timer.
  void StartTimer(int timer, cow_String const& name);
  void StopTimer(int timer);

 private:
  friend class omi_Singleton<utl_ResourceMonitor>;
  friend class omi_SingletonBase<utl_ResourceMonitor>;
  utl_ResourceMonitor();
  ~utl_ResourceMonitor();
  utl_ResourceMonitor(utl_ResourceMonitor const&) = delete;
  utl_ResourceMonitor& operator=(utl_ResourceMonitor const&) = delete;

  // Seconds of the monotonic clock.
  static double WallSeconds();

  a_timer_record m_Timers[s_TimerCount];
  std::chrono::steady_clock::time_point m_StartTime;
  bool m_Initialized;
  bool m_Enabled;
  bool m_FullLabels;
  bool m_MethodMarks;
  int32_t m_MarkCounter;
  cow_String m_Name;
  std::FILE* m_Log;
  int32_t m_ProcessId;
};

#endif
