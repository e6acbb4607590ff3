// The multi-section file's checksum against Boost.CRC with the same
// parameters, and saveChanges of 100 sections of 64 KiB against the same
// bytes written with write, fsync and rename by hand.
#include <fcntl.h>
#include <unistd.h>

#include <boost/crc.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plintor_bench_main.h"
#include "utl/impl/utl_SectionChecksum.h"
#include "utl/utl_MultisectionFile.h"

namespace {

// One shared buffer that grows to the largest size asked for. Growing may move it, so a data
// pointer from an earlier call must not be used after a larger request; each benchmark fetches its
// own pointer first. The refill starts from the same seed, so the first n bytes are the same
// whatever the order of calls. There is no locking, so calls must come from one thread at a time.
std::vector<char> const& Bytes(size_t n) {
  static std::vector<char> bytes;
  if (bytes.size() < n) {
    bytes.resize(n);
    uint32_t x = 28;
    for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  }
  return bytes;
}

void BM_CrcMultisection(benchmark::State& state) {
  size_t const n = static_cast<size_t>(state.range(0));
  char const* data = Bytes(n).data();
  for (auto _ : state) benchmark::DoNotOptimize(utl_sectionChecksum(data, n));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_CrcBoost(benchmark::State& state) {
  size_t const n = static_cast<size_t>(state.range(0));
  char const* data = Bytes(n).data();
  for (auto _ : state) {
    // Width 32, the given polynomial, a start value of all ones, no final xor and no bit
    // reflection on input or output. The object accumulates over calls, so each iteration needs a
    // new one to checksum the data from the start.
    boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0, false, false> crc;
    crc.process_bytes(data, n);
    benchmark::DoNotOptimize(crc.checksum());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

int const kSections = 100;
// With 100 sections, each save carries 6,553,600 bytes of section data, the amount both save
// benchmarks report per iteration.
int const kSectionSize = 64 * 1024;

std::string const& Directory() {
  static std::string const dir = [] {
    std::string d =
        (std::filesystem::temp_directory_path() / ("plintor-bench-msf-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void BM_SaveMultisection(benchmark::State& state) {
  std::string const path = Directory() + "/ours.msf";
  char const* data = Bytes(kSectionSize).data();
  utl_MultisectionFile f(path.c_str(), utl_e_FileWrite);
  for (auto _ : state) {
    // Each iteration sets the same names again, s0 to s99, and saves once after the last, so the
    // cost of the save is spread over all the sections.
    for (int i = 0; i < kSections; ++i) f.setSectionData(("s" + std::to_string(i)).c_str(), data, kSectionSize);
    f.saveChanges();
  }
  state.SetBytesProcessed(state.iterations() * kSections * kSectionSize);
}

void BM_SavePosix(benchmark::State& state) {
  std::string const path = Directory() + "/posix.msf";
  std::string const temporary = path + ".tmp";
  char const* data = Bytes(kSectionSize).data();
  for (auto _ : state) {
    // The same table and data as the file's save: built, written, flushed
    // and renamed over the file.
    std::string table(16, '\0');
    // The zeros stand in for the entry fields, as just the amount written matters: 16 bytes, plus
    // 290 for the names s0 to s99, plus 100 * 12, makes 1506.
    for (int i = 0; i < kSections; ++i) table += "s" + std::to_string(i) + std::string(12, '\0');
    // O_EXCL makes the open fail if the temporary file is already there. The rename at the end of
    // each iteration removes that name, so the next one can create it again.
    int const fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (::write(fd, table.data(), table.size()) < 0) state.SkipWithError("write");
    for (int i = 0; i < kSections; ++i) {
      // The result is not stored; it is computed so that this save also pays for one checksum per
      // section.
      benchmark::DoNotOptimize(utl_sectionChecksum(data, kSectionSize));
      // A short write counts as a failure too, since the count must equal the whole section.
      if (::write(fd, data, kSectionSize) != kSectionSize) state.SkipWithError("write");
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
    // Flushing the file before the rename puts its contents on disk before the name refers to
    // them; flushing the directory afterwards makes the rename itself durable.
    int const dir = ::open(Directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
  state.SetBytesProcessed(state.iterations() * kSections * kSectionSize);
}

BENCHMARK(BM_CrcMultisection)->Arg(4096)->Arg(16 << 20);
BENCHMARK(BM_CrcBoost)->Arg(4096)->Arg(16 << 20);
BENCHMARK(BM_SaveMultisection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePosix)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int const status = PlintorBenchMain(argc, argv);
  std::error_code ec;
  // The overload with an error code does not throw on a file system error, so the benchmark's
  // status is still returned.
  std::filesystem::remove_all(Directory(), ec);
  return status;
}
