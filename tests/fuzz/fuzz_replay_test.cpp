// Every fuzz target replays the inputs committed for it: the regressions
// (inputs that once found a fault) and the seed corpus. A model difference
// ends the process (PLINTOR_FUZZ_CHECK aborts), so a failing input shows as
// a crashed test; the input's name is written just before it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

typedef int (*FuzzTarget)(uint8_t const* data, size_t size);

// The regular files under fuzz/<kind>/<name>/, in name order.
std::vector<std::filesystem::path> Inputs(char const* kind, char const* name) {
  std::vector<std::filesystem::path> files;
  std::filesystem::path const dir = std::filesystem::path(PLINTOR_FUZZ_DIR) / kind / name;
  if (!std::filesystem::is_directory(dir)) return files;
  for (auto const& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void Replay(char const* name, FuzzTarget target) {
  target(nullptr, 0);  // the fuzzer's first input
  int replayed = 0;
  for (char const* kind : {"regressions", "corpus"}) {
    for (std::filesystem::path const& file : Inputs(kind, name)) {
      std::ifstream in(file, std::ios::binary);
      ASSERT_TRUE(in) << file;
      std::vector<char> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "replaying %s\n", file.c_str());
      target(reinterpret_cast<uint8_t const*>(bytes.data()), bytes.size());
      ++replayed;
    }
  }
  std::fprintf(stderr, "%s: %d inputs replayed\n", name, replayed);
}

#define PLINTOR_FUZZ_REPLAY_TEST(name) \
  TEST(FuzzReplayTest, name) { Replay(#name, plintor_fuzz_##name); }
PLINTOR_FUZZ_TARGETS(PLINTOR_FUZZ_REPLAY_TEST)

}  // namespace
