/*
 * Runs other programs without a terminal, either collecting their output under a time and size
 * limit or letting them go. Both ways start the child in a new session with /dev/null on the
 * streams that are not captured. A captured child is always collected before the call returns,
 * while a detached one is passed to plat_abandonChild.
 */
#include "plat/plat_HelperProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <new>

#include "plat/plat_Process.h"
#include "plat/plat_StreamTarget.h"

namespace {

using Clock = std::chrono::steady_clock;

int OpenNull() {
  int fd;
  do fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Milliseconds left until the deadline, 0 once it has passed.
int64_t MillisecondsLeft(Clock::time_point deadline) {
  auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? left : 0;
}

// Reads the pipe to its end: true when the end came before the deadline
// with at most maxBytes read.
bool ReadToEnd(int fd, Clock::time_point deadline, std::size_t maxBytes, std::string& got) {
  char buffer[4096];
  for (;;) {
    int64_t const left = MillisecondsLeft(deadline);
    if (left == 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A longer wait is cut into slices that fit poll's int; a slice that runs out returns 0 and
    // the loop measures the deadline again.
    int const ready = ::poll(&p, 1, left > 1000000 ? 1000000 : static_cast<int>(left));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (ready == 0) continue;
    ssize_t const n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    if (n == 0) return true;
    // Output of exactly maxBytes is accepted; with a limit of 10, reads of 6 and then 5 bytes fail
    // at 11.
    if (got.size() + static_cast<std::size_t>(n) > maxBytes) return false;
    got.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool plat_runForOutput(char const* const* argv, int64_t timeoutMs, std::size_t maxBytes, std::string& out) {
  out.clear();
  if (argv == nullptr || argv[0] == nullptr) return false;
  // One deadline covers both reading and waiting for the exit. A timeout of zero or less has
  // already passed, so the child is started and then killed.
  Clock::time_point const deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  int const null = OpenNull();
  if (null < 0) return false;
  int ends[2];
  if (plat_openPipe(ends) != 0) {
    ::close(null);
    return false;
  }
  plat_ChildStart start;
  start.program = argv[0];
  start.argv = argv;
  start.streams[0] = null;
  start.streams[1] = ends[1];
  start.streams[2] = null;
  start.newSession = true;
  plat_Child child;
  // The parent's copy of the write end must be closed after the start, or the read end would never
  // report the end of the output.
  int const error = plat_startChild(start, child);
  ::close(null);
  ::close(ends[1]);
  if (error != 0) {
    ::close(ends[0]);
    return false;
  }

  std::string got;
  bool ended = false;
  try {
    ended = ReadToEnd(ends[0], deadline, maxBytes, got);
  } catch (std::bad_alloc const&) {
    ended = false;
  }
  ::close(ends[0]);
  // A child may close its output and keep running, so the exit is awaited separately with the time
  // that remains.
  if (ended) ended = plat_waitChild(child, MillisecondsLeft(deadline)) == 1;
  if (!ended) {
    // The child leads its own session and is not yet collected, so its
    // process group id cannot have passed to anyone else.
    ::kill(-child.pid, SIGKILL);
    plat_killChild(child);
  }
  int const exitCode = plat_collectChild(child);
  if (!ended || exitCode != 0) return false;
  // The caller's string receives the output only on full success; on failure it stays empty.
  out.swap(got);
  return true;
}

// Returns 0 once the child has started, otherwise an errno value; how the program later ends is
// not reported.
int plat_startDetached(char const* const* argv) {
  if (argv == nullptr || argv[0] == nullptr) return EINVAL;
  int const null = OpenNull();
  if (null < 0) return errno;
  plat_ChildStart start;
  start.program = argv[0];
  start.argv = argv;
  for (int& stream : start.streams) stream = null;
  start.newSession = true;
  plat_Child child;
  int const error = plat_startChild(start, child);
  ::close(null);
  if (error == 0) plat_abandonChild(child);
  return error;
}
