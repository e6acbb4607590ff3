// Parsing typical paths: utl_FilePath (SetFilePath, which also asks the URL
// parser whether the text is one of the library's URLs, then
// AbsolutePathName) against std::filesystem::path (construction,
// parent_path, stem and extension).
#include <filesystem>
#include <string>
#include <vector>

#include "plintor_bench_main.h"
#include "utl/utl_FilePath.h"

namespace {

// A mix of relative, absolute and parent-relative paths, with single and double extensions. Both
// benchmarks go through them in the same order.
std::vector<std::string> const& Paths() {
  static std::vector<std::string> const paths = {
      "src/utl/impl/utl_FilePath.cpp", "/usr/share/doc/readme.txt", "data/run-2024-05-01.log.gz",
      "../include/header.h",           "/home/user/projects/x/y/z/main.o", "notes.md",
  };
  return paths;
}

void BM_UtlFilePath(benchmark::State& state) {
  // The texts are converted before the loop, so building the strings is not timed.
  std::vector<cow_String> texts;
  for (auto const& p : Paths()) texts.emplace_back(p.c_str());
  cow_String const base("/work");
  utl_FilePath path;
  size_t i = 0;
  for (auto _ : state) {
    path.SetFilePath(texts[i], base);
    cow_String absolute = path.AbsolutePathName();
    benchmark::DoNotOptimize(absolute);
    benchmark::DoNotOptimize(path.Extension());
    // Wraps by comparison, as six entries do not allow a bit mask.
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_UtlFilePath);

void BM_StdFilesystemPath(benchmark::State& state) {
  std::filesystem::path const base("/work");
  size_t i = 0;
  for (auto _ : state) {
    std::filesystem::path const p(Paths()[i]);
    // Joins without normalizing: "notes.md" becomes "/work/notes.md", and "../include/header.h"
    // becomes "/work/../include/header.h". Paths that are already absolute are copied as they are.
    std::filesystem::path absolute = p.is_absolute() ? p : base / p;
    benchmark::DoNotOptimize(absolute);
    std::filesystem::path parent = p.parent_path();
    // stem and extension split at the last dot: "data/run-2024-05-01.log.gz" gives
    // "run-2024-05-01.log" and ".gz".
    std::filesystem::path stem = p.stem();
    std::filesystem::path extension = p.extension();
    benchmark::DoNotOptimize(parent);
    benchmark::DoNotOptimize(stem);
    benchmark::DoNotOptimize(extension);
    if (++i == Paths().size()) i = 0;
  }
}
BENCHMARK(BM_StdFilesystemPath);

}  // namespace

int main(int argc, char** argv) { return PlintorBenchMain(argc, argv); }
