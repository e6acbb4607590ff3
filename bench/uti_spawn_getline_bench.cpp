// A child's 100,000 lines read one by one: uti_SpawnSource::GetLine against
// fgets on a raw pipe to the same child, started with posix_spawnp and
// collected with waitpid. Both include starting and collecting the child
// (seq, from coreutils).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "bench/plintor_bench_main.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "uti/uti_SpawnSource.h"

extern char** environ;

namespace {

// Has to agree with the count written out in both seq commands, or each iteration reports an
// error.
constexpr int k_Lines = 100000;

void BM_PipeGetLine(benchmark::State& state) {
  cow_Map<cow_String, cow_String> const env;
  for (auto _ : state) {
    uti_SpawnSource child("seq 100000", env);
    // The longest line, "100000" with its newline, is 7 characters, so each line fits in one call
    // and the number of calls equals the number of lines.
    char line[128];
    int lines = 0;
    while (child.GetLine(line, sizeof line) > 0) ++lines;
    // The output is read to its end before the child is collected. The line count then shows that
    // nothing was lost or split.
    if (child.Reap(0) != 0 || lines != k_Lines) state.SkipWithError("the child's output is not what seq writes");
  }
  state.SetItemsProcessed(state.iterations() * k_Lines);
}
BENCHMARK(BM_PipeGetLine)->Unit(benchmark::kMillisecond);

void BM_PipeFgets(benchmark::State& state) {
  char const* const argv[] = {"seq", "100000", nullptr};
  for (auto _ : state) {
    int ends[2];
    // Close-on-exec keeps the two original pipe ends out of the started program.
    if (pipe2(ends, O_CLOEXEC) != 0) {
      state.SkipWithError("pipe2");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on descriptor 1 does not inherit close-on-exec, so it survives the exec as the
    // child's standard output.
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    pid_t pid = -1;
    int const error = posix_spawnp(&pid, "seq", &actions, nullptr, const_cast<char* const*>(argv), environ);
    // The actions are needed just for the spawn call, so they are released before its result is
    // looked at, which covers both outcomes.
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: while it is open the pipe has a
    // writer, and fgets would wait forever instead of seeing the end.
    close(ends[1]);
    if (error != 0) {
      close(ends[0]);
      state.SkipWithError("posix_spawnp");
      return;
    }
    // The FILE takes over the descriptor, so fclose below also closes ends[0].
    FILE* output = fdopen(ends[0], "r");
    char line[128];
    int lines = 0;
    while (std::fgets(line, sizeof line, output) != nullptr) ++lines;
    std::fclose(output);
    int status = 0;
    // Collects the child in each iteration, so that ended processes do not pile up over the run.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || lines != k_Lines)
      state.SkipWithError("the child's output is not what seq writes");
  }
  state.SetItemsProcessed(state.iterations() * k_Lines);
}
BENCHMARK(BM_PipeFgets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
