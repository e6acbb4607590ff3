#ifndef TESTS_SUPPORT_UNPRIVILEGED_CHECKS_H
#define TESTS_SUPPORT_UNPRIVILEGED_CHECKS_H

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

// One check that must hold for a user without privileges.
struct plintor_UnprivilegedCheck {
  std::string what;
  std::function<bool()> holds;
};

// Permission bits refuse nothing to root. Runs the checks as an unprivileged
// user and expects each to hold: in this process when it is not root, else in
// a child process that dropped to nobody (65534:65534, no supplementary
// groups), which the files and directories of the checks must let in. False,
// with nothing checked, when the child could not drop its privileges.
inline bool plintor_CheckUnprivileged(std::vector<plintor_UnprivilegedCheck> const& checks) {
  std::string results;
  if (::geteuid() != 0) {
    for (auto const& c : checks) results += c.holds() ? '1' : '0';
  } else {
    int fds[2];
    if (::pipe(fds) != 0) {
      ADD_FAILURE() << "pipe failed";
      return true;
    }
    pid_t const child = ::fork();
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      return true;
    }
    if (child == 0) {
      ::close(fds[0]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
      for (auto const& c : checks) {
        char const held = c.holds() ? '1' : '0';
        if (::write(fds[1], &held, 1) != 1) ::_exit(1);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    char buffer[64];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) results.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 255) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged child failed, status " << status;
  }
  for (size_t i = 0; i < checks.size(); ++i)
    EXPECT_TRUE(i < results.size() && results[i] == '1') << checks[i].what;
  return true;
}

#endif
