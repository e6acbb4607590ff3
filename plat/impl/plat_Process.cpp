#include "plat/plat_Process.h"

#include "plat/plat_Environment.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace {

int OpenPidfd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// An executable regular file.
bool IsExecutableFile(std::string const& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program a bare name stands for, searched on PATH's absolute entries;
// 0 and the path, or ENOENT / EACCES.
int ResolveProgram(char const* program, std::string& resolved) {
  if (*program == '\0') return ENOENT;  // no name: not a search for the PATH entries themselves
  if (std::strchr(program, '/') != nullptr) {
    resolved = program;
    return 0;
  }
  std::string const path = plat_getEnvironment("PATH").value_or("");
  int error = ENOENT;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find(':', begin);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(begin, end - begin);
    begin = end + 1;
    if (dir.empty() || dir[0] != '/') continue;
    std::string candidate = dir + (dir.back() == '/' ? "" : "/") + program;
    if (IsExecutableFile(candidate)) {
      resolved = candidate;
      return 0;
    }
    if (::access(candidate.c_str(), F_OK) == 0) error = EACCES;
  }
  return error;
}

// Children handed over with plat_abandonChild, collected once they end.
struct AbandonedChildren {
  std::mutex lock;
  std::vector<plat_Child> children;
};

AbandonedChildren& Abandoned() {
  static AbandonedChildren* abandoned = new AbandonedChildren;  // lives past static destruction
  return *abandoned;
}

// Collects the child when it has ended; true when it has been collected.
bool CollectIfEnded(plat_Child const& child) {
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  int rc;
  do {
    rc = ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(child.pidfd), &info, WEXITED | WNOHANG);
  } while (rc < 0 && errno == EINTR);
  // An error (the child collected elsewhere) also ends our interest in it.
  return rc < 0 || info.si_pid != 0;
}

int ExitCodeOf(siginfo_t const& info) { return info.si_code == CLD_EXITED ? (info.si_status & 0xff) : -1; }

// poll over the pidfds with a 64-bit limit (< 0: none), restarted on EINTR
// with the time that is left.
int PollPidfds(std::vector<pollfd>& fds, int64_t timeoutMs) {
  struct timespec start;
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    int slice = -1;
    if (timeoutMs >= 0) {
      struct timespec now;
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      int64_t const spent = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
      int64_t const left = timeoutMs > spent ? timeoutMs - spent : 0;
      slice = left > 1000000000 ? 1000000000 : static_cast<int>(left);
    }
    int const rc = ::poll(fds.data(), fds.size(), slice);
    if (rc > 0) return rc;
    if (rc < 0 && errno != EINTR) return -1;
    if (rc == 0 && timeoutMs >= 0 && slice < 1000000000) return 0;
  }
}

}  // namespace

std::size_t plat_reapAbandonedChildren() {
  AbandonedChildren& abandoned = Abandoned();
  std::lock_guard<std::mutex> guard(abandoned.lock);
  std::size_t kept = 0;
  for (plat_Child const& child : abandoned.children) {
    if (CollectIfEnded(child)) {
      ::close(child.pidfd);
    } else {
      abandoned.children[kept++] = child;
    }
  }
  abandoned.children.resize(kept);
  return kept;
}

void plat_abandonChild(plat_Child& child) {
  if (!child.Held()) return;
  plat_Child const handed = child;
  child = plat_Child{};
  if (CollectIfEnded(handed)) {
    ::close(handed.pidfd);
    return;
  }
  AbandonedChildren& abandoned = Abandoned();
  std::lock_guard<std::mutex> guard(abandoned.lock);
  try {
    abandoned.children.push_back(handed);
  } catch (...) {
    // Without room to keep it the child is left to end as a zombie; its pidfd
    // is not leaked.
    ::close(handed.pidfd);
  }
}

int plat_startChild(plat_ChildStart const& start, plat_Child& child) {
  plat_reapAbandonedChildren();
  if (start.program == nullptr || start.argv == nullptr) return EINVAL;
  std::string program;
  if (int const error = ResolveProgram(start.program, program)) return error;

  // Each source is first copied above 2, so that moving one onto its stream
  // cannot overwrite another's source; the copies are closed in the child by
  // the close-from action and in the caller below.
  int copies[3] = {-1, -1, -1};
  auto closeCopies = [&copies] {
    for (int& fd : copies) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  };
  for (int i = 0; i < 3; ++i) {
    if (start.streams[i] == plat_e_InheritStream) continue;
    copies[i] = ::fcntl(start.streams[i], F_DUPFD_CLOEXEC, 3);
    if (copies[i] < 0) {
      int const error = errno;
      closeCopies();
      return error;
    }
  }

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (int const error = ::posix_spawn_file_actions_init(&actions)) {
    closeCopies();
    return error;
  }
  if (int const error = ::posix_spawnattr_init(&attr)) {
    ::posix_spawn_file_actions_destroy(&actions);
    closeCopies();
    return error;
  }
  int error = 0;
  for (int i = 0; i < 3 && error == 0; ++i) {
    if (copies[i] >= 0) error = ::posix_spawn_file_actions_adddup2(&actions, copies[i], i);
  }
  if (error == 0) error = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  sigset_t set;
  sigemptyset(&set);
  if (error == 0) error = ::posix_spawnattr_setsigmask(&attr, &set);
  sigfillset(&set);
  sigdelset(&set, SIGKILL);
  sigdelset(&set, SIGSTOP);
  if (error == 0) error = ::posix_spawnattr_setsigdefault(&attr, &set);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (start.newSession) flags |= POSIX_SPAWN_SETSID;
  if (error == 0) error = ::posix_spawnattr_setflags(&attr, flags);

  pid_t pid = -1;
  if (error == 0) {
    char* const* envp = start.envp != nullptr ? const_cast<char* const*>(start.envp) : environ;
    error = ::posix_spawn(&pid, program.c_str(), &actions, &attr, const_cast<char* const*>(start.argv), envp);
  }
  ::posix_spawnattr_destroy(&attr);
  ::posix_spawn_file_actions_destroy(&actions);
  closeCopies();
  if (error != 0) return error;

  // The child is ours until collected, so its pid cannot be reused before
  // the pidfd is open.
  int const pidfd = OpenPidfd(pid);
  if (pidfd < 0) {
    error = errno;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return error;
  }
  child.pid = pid;
  child.pidfd = pidfd;
  return 0;
}

int plat_waitChild(plat_Child const& child, int64_t timeoutMs) {
  return plat_waitAnyChild(&child, 1, timeoutMs) == 0 ? 1 : (errno == 0 ? 0 : -1);
}

std::ptrdiff_t plat_waitAnyChild(plat_Child const* children, std::size_t count, int64_t timeoutMs) {
  plat_reapAbandonedChildren();
  std::vector<pollfd> fds;
  std::vector<std::size_t> index;
  try {
    for (std::size_t i = 0; i < count; ++i) {
      if (!children[i].Held()) continue;
      fds.push_back(pollfd{children[i].pidfd, POLLIN, 0});
      index.push_back(i);
    }
  } catch (...) {
    errno = ENOMEM;
    return -1;
  }
  if (fds.empty()) {
    errno = EINVAL;
    return -1;
  }
  int const rc = PollPidfds(fds, timeoutMs);
  if (rc <= 0) {
    if (rc == 0) errno = 0;
    return -1;
  }
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].revents != 0) {
      errno = 0;
      return static_cast<std::ptrdiff_t>(index[i]);
    }
  }
  errno = 0;
  return -1;
}

bool plat_childStatus(plat_Child const& child, int& exitCode) {
  if (!child.Held()) return false;
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  int rc;
  do {
    rc = ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(child.pidfd), &info, WEXITED | WNOHANG | WNOWAIT);
  } while (rc < 0 && errno == EINTR);
  if (rc < 0) return false;
  if (info.si_pid == 0) {
    errno = 0;  // running: no error, even after an interrupted try
    return false;
  }
  exitCode = ExitCodeOf(info);
  return true;
}

int plat_collectChild(plat_Child& child) {
  if (!child.Held()) return -1;
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  int rc;
  do {
    rc = ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(child.pidfd), &info, WEXITED);
  } while (rc < 0 && errno == EINTR);
  ::close(child.pidfd);
  child = plat_Child{};
  return rc < 0 ? -1 : ExitCodeOf(info);
}

int plat_killChild(plat_Child const& child) {
  if (!child.Held()) return EINVAL;
  if (::syscall(SYS_pidfd_send_signal, child.pidfd, SIGKILL, nullptr, 0) < 0) {
    // A child that has ended but is not yet collected cannot be signalled.
    return errno == ESRCH ? 0 : errno;
  }
  return 0;
}
