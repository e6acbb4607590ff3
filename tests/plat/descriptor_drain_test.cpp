/*
 * Checks on a pipe that plat_drainDescriptor throws away waiting input, answering 0 while more may
 * come and 1 at the end or on a closed descriptor.
 */
#include "plat/plat_Stream.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

TEST(DescriptorDrain, DiscardsWhatIsThereAndAnswersOneAtTheEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  EXPECT_EQ(plat_drainDescriptor(ends[0], 0), 0) << "nothing there yet";
  EXPECT_EQ(plat_drainDescriptor(ends[0], 20), 0) << "the time ran out";
  std::string const block(100000, 'x');
  size_t sent = 0;
  // More than a pipe holds at once: the writer goes on as the drain frees room.
  while (sent < block.size()) {
    ssize_t const n = ::write(ends[1], block.data() + sent, std::min<size_t>(4096, block.size() - sent));
    ASSERT_GT(n, 0);
    sent += static_cast<size_t>(n);
    EXPECT_EQ(plat_drainDescriptor(ends[0], -1), 0);
  }
  ::close(ends[1]);
  int rounds = 0;
  while (plat_drainDescriptor(ends[0], -1) == 0) ++rounds;
  // The writing loop has already drained each block, so at most one more call may answer 0 before
  // the end is seen.
  EXPECT_LE(rounds, 1);
  EXPECT_EQ(plat_drainDescriptor(ends[0], -1), 1);
  ::close(ends[0]);
  EXPECT_EQ(plat_drainDescriptor(ends[0], -1), 1) << "a closed descriptor";
}

}  // namespace
