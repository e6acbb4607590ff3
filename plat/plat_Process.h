#ifndef PLAT_PLAT_PROCESS_H
#define PLAT_PLAT_PROCESS_H

#include <cstddef>
#include <cstdint>

// Child processes: start, wait, read the status, collect, kill. Internal to
// the library; nothing here is exported.
//
// A child is held by its process id and a pidfd. The pidfd names that one
// process for as long as it is open, so waits and signals never reach a
// recycled pid, and nothing here waits on "any child" of the process: the
// host's own children are left alone.

struct plat_Child {
  int pid = -1;
  int pidfd = -1;
  bool Held() const { return pidfd >= 0; }
};

// Where the child's standard streams 0 to 2 come from: a descriptor of the
// caller, or plat_e_InheritStream for the caller's own stream of that number.
constexpr int plat_e_InheritStream = -1;

struct plat_ChildStart {
  // The program in the system's form. A name without '/' is searched on the
  // caller's PATH (absolute entries only: never the current directory).
  char const* program = nullptr;
  // The argument vector, null-terminated; argv[0] is passed as given.
  char const* const* argv = nullptr;
  // "NAME=value" entries, null-terminated; null inherits the caller's.
  char const* const* envp = nullptr;
  int streams[3] = {plat_e_InheritStream, plat_e_InheritStream, plat_e_InheritStream};
  // Starts the child in a new session, without a controlling terminal.
  bool newSession = false;
};

// Starts the child. It holds descriptors 0 to 2 only, an empty signal mask
// and default signal actions; the caller's descriptors are not touched.
// Returns 0 and fills child, or an error number (ENOENT for a program not
// found, EACCES for one found but not executable, posix_spawn's otherwise).
int plat_startChild(plat_ChildStart const& start, plat_Child& child);

// Waits until the child has ended: timeoutMs < 0 without limit, 0 not at
// all. 1 when it has ended, 0 when the time ran out, -1 with errno on error.
// The child is not collected.
int plat_waitChild(plat_Child const& child, int64_t timeoutMs);

// Waits until one of count children has ended (timeoutMs as above) and
// returns its index; -1 when the time ran out or on error (errno is then
// set, 0 for a time-out). Children not held are skipped. Nothing is collected.
std::ptrdiff_t plat_waitAnyChild(plat_Child const* children, std::size_t count, int64_t timeoutMs);

// The exit code of an ended child without collecting it: true and exitCode
// set (0 to 255; -1 when a signal ended it), false while it runs (errno 0)
// or on error (errno set).
bool plat_childStatus(plat_Child const& child, int& exitCode);

// Collects the child, blocking until it has ended, and releases its pidfd.
// Returns the exit code as plat_childStatus reads it, or -1 on error; the
// child is not held afterwards either way.
int plat_collectChild(plat_Child& child);

// Sends SIGKILL through the pidfd. 0, or an error number.
int plat_killChild(plat_Child const& child);

// Hands a child that nobody will collect to the process service, which
// collects it without blocking at each later start or wait. The child is not
// held afterwards.
void plat_abandonChild(plat_Child& child);

// Collects every abandoned child that has ended and answers how many are
// still running.
std::size_t plat_reapAbandonedChildren();

#endif
