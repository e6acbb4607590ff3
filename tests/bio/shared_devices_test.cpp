// The facility's start-up pair keeps the memory filters' shared devices
// until its last tear-down.
#include <gtest/gtest.h>

#include "allocation_failure.h"
#include "bio/bio_IOmemFilter.h"
#include "bio/bio_IexternalMemFilter.h"
#include "bio/bio_OexternalMemFilter.h"
#include "bio/bio_initialize.h"

namespace {

class IOmemDevices : public bio_IOmemFilter {
 public:
  IOmemDevices() : bio_IOmemFilter(16) {}
  bio_Odevice* Out() const { return bio_Ofilter::m_Device; }
  bio_Idevice* In() const { return bio_Ifilter::m_Device; }
};

class ExternalOutDevice : public bio_OexternalMemFilter {
 public:
  ExternalOutDevice() : bio_OexternalMemFilter(0) {}
  bio_Odevice* Out() const { return m_Device; }
};

class ExternalInDevice : public bio_IexternalMemFilter {
 public:
  ExternalInDevice() : bio_IexternalMemFilter(nullptr, 0) {}
  bio_Idevice* In() const { return m_Device; }
};

TEST(SharedDevicesTest, TheLastTearDownDeletesTheSharedDevices) {
  // The test environment has started the library: one use of the pair.
  IOmemDevices const io;
  ExternalOutDevice const out;
  ExternalInDevice const in;
  ASSERT_NE(io.Out(), nullptr);
  ASSERT_NE(io.In(), nullptr);
  ASSERT_NE(out.Out(), nullptr);
  ASSERT_NE(in.In(), nullptr);
  EXPECT_NE(static_cast<void*>(io.Out()), static_cast<void*>(out.Out()));
  EXPECT_NE(static_cast<void*>(io.In()), static_cast<void*>(in.In()));

  int counter = 0;
  bio_initialize(counter);
  bio_initialize(counter);
  bio_finalize(counter);
  EXPECT_EQ(counter, 0);  // neither call was the first or the last
  EXPECT_EQ(IOmemDevices().Out(), io.Out());
  EXPECT_EQ(IOmemDevices().In(), io.In());
  EXPECT_EQ(ExternalOutDevice().Out(), out.Out());
  EXPECT_EQ(ExternalInDevice().In(), in.In());

  bio_finalize(counter);
  bio_finalize(counter);  // the environment's use: the last
  EXPECT_EQ(counter, -1);
  EXPECT_EQ(IOmemDevices().Out(), nullptr);
  EXPECT_EQ(ExternalInDevice().In(), nullptr);

  // Memory filters work without the devices; they never use them.
  IOmemDevices alone;
  alone.Put(3);
  int back = 0;
  alone >> back;
  EXPECT_EQ(back, 3);

  bio_initialize(counter);  // back to the environment's use
  EXPECT_EQ(counter, 0);
  EXPECT_NE(IOmemDevices().Out(), nullptr);
}

TEST(SharedDevicesTest, AStartUpThatRunsOutOfMemoryLeavesNothingBehind) {
  int counter = 0;
  bio_finalize(counter);  // the environment's use: the devices go
  AllocationFailureWalk const walk = FailEachAllocation(
      [&] {
        bio_initialize(counter);
        bio_finalize(counter);
      },
      [&] {
        // The failed start-up still counted; its tear-down deletes what was
        // made (the leak checker sees anything it misses).
        bio_finalize(counter);
        EXPECT_EQ(IOmemDevices().Out(), nullptr);
      });
  EXPECT_EQ(walk.failures, 10);  // seven objects and the storage of three buffers
  bio_initialize(counter);
  EXPECT_NE(IOmemDevices().Out(), nullptr);
  EXPECT_NE(ExternalInDevice().In(), nullptr);
}

}  // namespace
