// Reporting a file read to the I/O tracker (one mutex per report, a table
// lookup and three additions) against a plain counter record guarded by a
// std::mutex, from 1 and from 8 threads.
#include <filesystem>
#include <mutex>

#include "bench/plintor_bench_main.h"
#include "utl/utl_IOTracker_Lvl0.h"

namespace {

utl_IOTracker_Lvl0& Tracker() {
  static utl_IOTracker_Lvl0* const tracker = [] {
    // The tracker's summary goes to the working directory at its end.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    auto* t = new utl_IOTracker_Lvl0();
    for (int id = 0; id < 8; ++id) t->RegisterFile(("bench" + std::to_string(id)).c_str(), id);
    return t;
  }();
  return *tracker;
}

void BM_TrackerEndFileRead(benchmark::State& state) {
  utl_IOTracker& tracker = Tracker();
  int const id = state.thread_index();
  for (auto _ : state) tracker.EndFileRead(id, 4096);
}

struct Record {
  int m_Count = 0;
  double m_MB = 0.0;
  double m_Time = 0.0;
};

void BM_MutexCounterEndFileRead(benchmark::State& state) {
  static std::mutex mutex;
  static Record records[8];
  Record& record = records[state.thread_index()];
  for (auto _ : state) {
    std::lock_guard<std::mutex> const held(mutex);
    ++record.m_Count;
    record.m_MB += 4096 / 1048576.0;
    record.m_Time += 1e-9;
    benchmark::DoNotOptimize(record);
  }
}

BENCHMARK(BM_TrackerEndFileRead)->Threads(1)->Threads(8);
BENCHMARK(BM_MutexCounterEndFileRead)->Threads(1)->Threads(8);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
