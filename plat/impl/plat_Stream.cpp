/*
 * Reads, writes and drains descriptors such as pipes, restarting interrupted transfers. A write to
 * a closed pipe is reported as EPIPE without SIGPIPE reaching the process, and the calling
 * thread's signal mask is put back afterwards.
 */
#include "plat/plat_Stream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

bool plat_isOpenDescriptor(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int64_t plat_readSome(int fd, void* buffer, size_t n) {
  ssize_t r;
  do {
    r = ::read(fd, buffer, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

int64_t plat_writeSome(int fd, void const* buffer, size_t n) {
  sigset_t pipeOnly, previous;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  // Where SIGPIPE was blocked already, one may be pending from elsewhere:
  // that one is not ours to discard.
  bool pendingBefore = false;
  if (sigismember(&previous, SIGPIPE)) {
    sigset_t pending;
    sigpending(&pending);
    pendingBefore = sigismember(&pending, SIGPIPE);
  }
  ssize_t w;
  do {
    w = ::write(fd, buffer, n);
  } while (w < 0 && errno == EINTR);
  if (w < 0 && errno == EPIPE && !pendingBefore) {
    int const saved = errno;
    struct timespec const now = {0, 0};
    // The failed write left a SIGPIPE pending on this thread; it is taken with a zero timeout
    // before unblocking, or it would be delivered then.
    while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
    }
    errno = saved;
  }
  if (!sigismember(&previous, SIGPIPE)) {
    int const saved = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = saved;
  }
  return w;
}

// Returns 0 while the descriptor may still deliver data, including after a timeout or a signal,
// and 1 at its end or on error. Each call discards at most one 65536-byte read.
int plat_drainDescriptor(int fd, int64_t timeoutMs) {
  struct pollfd ready = {fd, POLLIN, 0};
  int const limit = timeoutMs < 0 ? -1 : static_cast<int>(timeoutMs > 0x7fffffff ? 0x7fffffff : timeoutMs);
  int const n = ::poll(&ready, 1, limit);
  if (n < 0) return errno == EINTR ? 0 : 1;
  if (n == 0) return 0;
  if (ready.revents & POLLNVAL) return 1;
  char discarded[65536];
  return plat_readSome(fd, discarded, sizeof discarded) > 0 ? 0 : 1;
}
