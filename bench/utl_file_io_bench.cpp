// Sequential reads and writes of 4 KiB and 1 MiB blocks: utl_File against
// pread/pwrite on a descriptor and std::fstream, over one 16 MiB file in the
// temporary directory.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/plintor_bench_main.h"
#include "utl/utl_File.h"

namespace {

// A whole multiple of both block sizes, 4096 blocks of 4 KiB or 16 of 1 MiB, so a pass ends
// exactly at the end of the file with no partial block.
int64_t const kFileSize = 16 << 20;

// Creates the file on the first call and returns the same path afterwards. The process id in the
// name keeps simultaneous runs apart.
std::string const& FilePath() {
  static std::string const path = [] {
    std::string p =
        (std::filesystem::temp_directory_path() / ("plintor-bench-file-" + std::to_string(getpid()))).string();
    // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
    // closed before any benchmark opens it.
    std::ofstream(p, std::ios::binary) << std::string(static_cast<size_t>(kFileSize), 'f');
    return p;
  }();
  return path;
}

void BM_UtlFileRead(benchmark::State& state) {
  std::vector<char> buffer(static_cast<size_t>(state.range(0)));
  utl_File f(FilePath().c_str(), utl_e_FileRead, utl_e_FileShareAll);
  int64_t at = 0;
  for (auto _ : state) {
    // Goes back before a block would cross the end. With 1 MiB blocks, at = 15 MiB still passes,
    // and at = 16 MiB starts over from 0. The object keeps its own position, so Seek has to go
    // together with resetting at.
    if (at + state.range(0) > kFileSize) {
      f.Seek(0);
      at = 0;
    }
    at += f.Read(buffer.data(), static_cast<int>(buffer.size()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PosixRead(benchmark::State& state) {
  std::vector<char> buffer(static_cast<size_t>(state.range(0)));
  int const fd = ::open(FilePath().c_str(), O_RDONLY | O_CLOEXEC);
  int64_t at = 0;
  for (auto _ : state) {
    // pread takes the offset as an argument, so starting over costs no seek call.
    if (at + state.range(0) > kFileSize) at = 0;
    at += ::pread(fd, buffer.data(), buffer.size(), at);
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_FstreamRead(benchmark::State& state) {
  std::vector<char> buffer(static_cast<size_t>(state.range(0)));
  std::ifstream in(FilePath(), std::ios::binary);
  int64_t at = 0;
  for (auto _ : state) {
    // Wrapping before the end also keeps the stream usable: a read that ran short would set its
    // eof and fail bits, and later reads would then deliver nothing.
    if (at + state.range(0) > kFileSize) {
      in.seekg(0);
      at = 0;
    }
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    at += in.gcount();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_UtlFileWrite(benchmark::State& state) {
  std::vector<char> buffer(static_cast<size_t>(state.range(0)), 'w');
  utl_File f(FilePath().c_str(), utl_e_FileUpdate, utl_e_FileShareAll);
  int64_t at = 0;
  for (auto _ : state) {
    if (at + state.range(0) > kFileSize) {
      f.Seek(0);
      at = 0;
    }
    at += f.Write(buffer.data(), static_cast<int>(buffer.size()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PosixWrite(benchmark::State& state) {
  std::vector<char> buffer(static_cast<size_t>(state.range(0)), 'w');
  // Opened without O_CREAT or O_TRUNC: FilePath() has already made the file, and the blocks
  // overwrite it in place, so its size stays 16 MiB for the other benchmarks.
  int const fd = ::open(FilePath().c_str(), O_RDWR | O_CLOEXEC);
  int64_t at = 0;
  for (auto _ : state) {
    if (at + state.range(0) > kFileSize) at = 0;
    at += ::pwrite(fd, buffer.data(), buffer.size(), at);
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_FstreamWrite(benchmark::State& state) {
  std::vector<char> buffer(static_cast<size_t>(state.range(0)), 'w');
  // Asking for both in and out opens the existing file without truncating it; out alone would
  // empty it.
  std::fstream out(FilePath(), std::ios::binary | std::ios::in | std::ios::out);
  int64_t at = 0;
  for (auto _ : state) {
    if (at + state.range(0) > kFileSize) {
      out.seekp(0);
      at = 0;
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // write() reports no byte count, so the position advances by the full block.
    at += state.range(0);
  }
  // Pushes out what the stream still buffers after the last block; this is outside the timed loop.
  out.flush();
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_UtlFileRead)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_PosixRead)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_FstreamRead)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_UtlFileWrite)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_PosixWrite)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_FstreamWrite)->Arg(4096)->Arg(1 << 20);

}  // namespace

// The status is taken before the file is removed, so the cleanup cannot change the exit code. If
// no benchmark touched the file, FilePath() creates it here just before it is removed.
int main(int argc, char** argv) {
  int const status = PlintorBenchMain(argc, argv);
  std::remove(FilePath().c_str());
  return status;
}
