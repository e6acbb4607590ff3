// utl_flock and the inheritance of descriptors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "utl/utl_HostQueries.h"
#include "utl_test_support.h"

namespace {

// Each descriptor comes from its own open call, so flock sees two rival holders within one
// process. A dup of m_First would share its lock and never conflict with it.
class FileLock : public ::testing::Test {
 protected:
  FileLock() : m_Path(m_Dir.Str() + "/locked") {
    // The temporary stream closes at the end of this statement, so the file exists before the two
    // opens, which do not create it.
    std::ofstream(m_Path) << "data";
    m_First = ::open(m_Path.c_str(), O_RDWR | O_CLOEXEC);
    m_Second = ::open(m_Path.c_str(), O_RDWR | O_CLOEXEC);
  }
  ~FileLock() override {
    ::close(m_First);
    ::close(m_Second);
  }
  // Whether flock(1) from util-linux, in another process, gets the lock at once.
  bool OtherProcessLocks(char const* mode) {
    // With -n the tool fails at once when the lock is held, so a conflict cannot hang the test. It
    // runs true only after getting the lock, and the lock goes when the command ends.
    return CommandOutput(std::string("flock -n ") + mode + " '" + m_Path + "' true").has_value();
  }

  // Must stay declared before m_Path, which the constructor builds from it: members initialize in
  // declaration order.
  TempDir m_Dir;
  std::string m_Path;
  int m_First = -1;
  int m_Second = -1;
};

TEST_F(FileLock, UnknownOperationsTouchNoLock) {
  ASSERT_GE(m_First, 0);
  for (int op : {3, 4, 7, 0, 9, -1, 16}) {
    errno = 0;
    EXPECT_EQ(utl_flock(m_First, op), -1) << op;
    EXPECT_EQ(errno, EINVAL) << op;
    // A lock left on m_First by the refused call, even a shared one, would make this exclusive
    // request fail.
    EXPECT_EQ(::flock(m_Second, LOCK_EX | LOCK_NB), 0) << op << ": a lock was taken";
    // Released so that the next operation again starts with no lock held on the file.
    ASSERT_EQ(::flock(m_Second, LOCK_UN), 0);
  }
}

TEST_F(FileLock, ExclusiveLockConflictsAcrossDescriptorsAndProcesses) {
  ASSERT_EQ(utl_flock(m_First, 6), 0);
  errno = 0;
  EXPECT_EQ(utl_flock(m_Second, 6), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  // A shared request is refused too while the other descriptor holds the exclusive lock.
  EXPECT_EQ(utl_flock(m_Second, 5), -1);
  EXPECT_FALSE(OtherProcessLocks("-x"));
  EXPECT_FALSE(OtherProcessLocks("-s"));
  ASSERT_EQ(utl_flock(m_First, 8), 0);
  EXPECT_TRUE(OtherProcessLocks("-x"));
  EXPECT_EQ(utl_flock(m_Second, 6), 0);
  EXPECT_EQ(utl_flock(m_Second, 8), 0);
}

TEST_F(FileLock, SharedLocksShareAndWaitingLocksSucceed) {
  EXPECT_EQ(utl_flock(m_First, 1), 0);
  EXPECT_EQ(utl_flock(m_Second, 5), 0);
  EXPECT_TRUE(OtherProcessLocks("-s"));
  EXPECT_FALSE(OtherProcessLocks("-x"));
  EXPECT_EQ(utl_flock(m_First, 8), 0);
  EXPECT_EQ(utl_flock(m_Second, 8), 0);
  // This request waits, so both shared locks must be gone first; one left on m_Second would hang
  // the test instead of failing it.
  EXPECT_EQ(utl_flock(m_First, 2), 0);
  EXPECT_EQ(utl_flock(m_First, 8), 0);
}

TEST_F(FileLock, BadDescriptorReportsTheSystemError) {
  errno = 0;
  EXPECT_EQ(utl_flock(-1, 6), -1);
  EXPECT_EQ(errno, EBADF);
}

TEST(NoInherit, SetsCloseOnExec) {
  int const fd = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  // The open above leaves out O_CLOEXEC, so a flag seen later can only come from
  // utl_noInheritFile.
  EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_TRUE(utl_noInheritFile(fd));
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  ::close(fd);
  // The number is stale after the close. Nothing may open a descriptor in between, or the number
  // could be reused and the call succeed.
  EXPECT_FALSE(utl_noInheritFile(fd));
  EXPECT_FALSE(utl_noInheritFile(-1));

  int const sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  EXPECT_TRUE(utl_noInheritSocket(sock));
  EXPECT_NE(::fcntl(sock, F_GETFD) & FD_CLOEXEC, 0);
  ::close(sock);
  EXPECT_FALSE(utl_noInheritSocket(-1));
  EXPECT_FALSE(utl_noInheritSocket(sock));
}

}  // namespace
