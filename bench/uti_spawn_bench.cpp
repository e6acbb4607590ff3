// Starting a child and waiting for its end: uti_Spawn::AndWait of /bin/true
// against posix_spawn and waitpid called directly.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/plintor_bench_main.h"
#include "uti/uti_Spawn.h"

extern char** environ;

namespace {

void BM_SpawnAndWait(benchmark::State& state) {
  cow_String const command("/bin/true");
  cow_Map<cow_String, cow_String> const inherit;
  for (auto _ : state) {
    if (uti_Spawn::AndWait(command, inherit) != 0) state.SkipWithError("/bin/true failed");
  }
}

void BM_PosixSpawnAndWait(benchmark::State& state) {
  // A writable array, because argv holds char* and a string literal does not convert to that.
  char program[] = "/bin/true";
  char* const argv[] = {program, nullptr};
  for (auto _ : state) {
    pid_t pid;
    // posix_spawn returns the error number itself. On failure pid is not usable, so the loop ends
    // before waitpid.
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("posix_spawn failed");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit code is meaningful only after a normal exit, hence the order of the two tests.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("/bin/true failed");
  }
}

// Most of the work happens in the child while this process waits, so wall-clock time is measured
// instead of this process's CPU time.
BENCHMARK(BM_SpawnAndWait)->UseRealTime();
BENCHMARK(BM_PosixSpawnAndWait)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
