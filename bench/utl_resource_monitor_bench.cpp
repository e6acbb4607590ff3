// A resource monitor mark (CPU times, memory counters, one formatted and
// flushed line) against the bare queries: getrusage plus a read of
// /proc/self/status.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/plintor_bench_main.h"
#include "utl/utl_ResourceMonitor.h"

namespace {

void BM_MonitorMark(benchmark::State& state) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  ::setenv("FNR_RESOURCE_MONITOR", "1", 1);
  utl_ResourceMonitor& monitor = utl_ResourceMonitor::Instance();
  monitor.Initialize("plintor-bench");
  cow_String const label("benchmark mark");
  for (auto _ : state) monitor.Mark(label);
  omi_SingletonBase<utl_ResourceMonitor>::Finalize();
  std::filesystem::remove("plintor-bench.use");
}

void BM_RusageStatusMark(benchmark::State& state) {
  char buffer[4096];
  for (auto _ : state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::FILE* status = std::fopen("/proc/self/status", "r");
    size_t const n = status ? std::fread(buffer, 1, sizeof buffer, status) : 0;
    if (status) std::fclose(status);
    benchmark::DoNotOptimize(usage);
    benchmark::DoNotOptimize(n);
  }
}

BENCHMARK(BM_MonitorMark);
BENCHMARK(BM_RusageStatusMark);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
