// The child that the process tests start. The first argument picks what it
// does:
//   args          each further argument on its own line, framed as <arg>
//   env           each environment entry on its own line
//   cat           copies standard input to standard output
//   exit N        exits with N
//   sleep         waits until a signal ends it
//   fds           the descriptors it holds, one number a line
//   streams       writes "out" to 1 and "err" to 2
//   lines N       writes N lines "line 1" to "line N"
//   bytes N       writes N bytes 'x' and no line feed
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  char const* mode = argv[1];
  if (std::strcmp(mode, "args") == 0) {
    for (int i = 2; i < argc; ++i) std::printf("<%s>\n", argv[i]);
  } else if (std::strcmp(mode, "env") == 0) {
    for (char** e = environ; *e != nullptr; ++e) std::printf("%s\n", *e);
  } else if (std::strcmp(mode, "cat") == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(0, buffer, sizeof buffer)) > 0) {
      if (::write(1, buffer, static_cast<size_t>(n)) != n) return 101;
    }
  } else if (std::strcmp(mode, "exit") == 0 && argc > 2) {
    return std::atoi(argv[2]);
  } else if (std::strcmp(mode, "sleep") == 0) {
    for (;;) ::pause();
  } else if (std::strcmp(mode, "fds") == 0) {
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return 102;
    int const own = ::dirfd(dir);
    while (dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
      std::printf("%s\n", entry->d_name);
    }
    ::closedir(dir);
  } else if (std::strcmp(mode, "streams") == 0) {
    std::fputs("out\n", stdout);
    std::fflush(stdout);
    std::fputs("err\n", stderr);
  } else if (std::strcmp(mode, "lines") == 0 && argc > 2) {
    long const n = std::atol(argv[2]);
    for (long k = 1; k <= n; ++k) std::printf("line %ld\n", k);
  } else if (std::strcmp(mode, "bytes") == 0 && argc > 2) {
    long left = std::atol(argv[2]);
    char buffer[4096];
    std::memset(buffer, 'x', sizeof buffer);
    while (left > 0) {
      long const chunk = left < static_cast<long>(sizeof buffer) ? left : static_cast<long>(sizeof buffer);
      ssize_t const n = ::write(1, buffer, static_cast<size_t>(chunk));
      if (n <= 0) return 101;
      left -= n;
    }
  } else {
    return 100;
  }
  return 0;
}
