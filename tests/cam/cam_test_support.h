/*
 * Gives the cache tests a way to reach the process-wide manager, read its totals and put it back
 * into a known state. The fixture resets it before and after each test, while CAM_IN_CHILD reruns
 * the test program for cases that need a manager not used before. A failed expectation in the
 * child turns into exit code 1, which fails the parent's check. The helper classes supply
 * purgeable items backed by real blocks and a stream that can be read back.
 */
#ifndef TESTS_CAM_CAM_TEST_SUPPORT_H
#define TESTS_CAM_CAM_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "cam/cam_CacheManager.h"

inline cam_CacheManager& Manager() { return cam_CacheManager::Instance(); }

struct CamTotals {
  uint32_t m_Total;
  uint32_t m_Cached;
  uint32_t m_AllocationsAtMax;
};

inline CamTotals Totals() {
  CamTotals out{};
  int poolCount = 0, listCount = 0, classCount = 0;
  uint32_t *poolNow, *poolAtMax, *poolMaxSinceReset, *poolMaxUsed, *listNow, *listAtMax, *classNow, *classAtMax;
  Manager().MemorySummary(out.m_Total, out.m_Cached, poolCount, poolNow, poolAtMax, poolMaxSinceReset, poolMaxUsed,
                          listCount, listNow, listAtMax, classCount, classNow, classAtMax, out.m_AllocationsAtMax);
  return out;
}

// The manager is process-wide: each test starts from empty free lists, the
// default limit and thresholds and the default out-of-memory handler.
class CamTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kDefaultLimit = 20971520;
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Manager().SetMemoryErrorHandler(nullptr);
    Manager().SetPurgePercentage(0.8, 0.6);
    // Cached blocks count toward the total, so they go before the limit is set; with a total above
    // the current limit, SetMemoryLimit would purge first.
    Manager().ClearFreeList();
    Manager().SetMemoryLimit(kDefaultLimit);
  }
};

// A purgeable item holding one block of the manager; purging frees it.
class BlockItem : public cam_MemoryItem {
 public:
  explicit BlockItem(uint32_t n) : m_Block(Manager().Alloc(n, m_BlockSize)) {}
  ~BlockItem() { Drop(); }
  uint32_t GetSize() override { return m_Block ? m_BlockSize : 0; }
  uint32_t PurgeMemory() override {
    // The thread id is written before the flag, so a thread that sees Purged() return true can
    // read m_PurgedOn.
    m_PurgedOn = std::this_thread::get_id();
    m_Purged.store(true);
    return Drop();
  }
  // Clearing the pointer before the free makes this safe to repeat: after a purge, the
  // destructor's call finds null and returns 0.
  uint32_t Drop() {
    void* block = m_Block;
    m_Block = nullptr;
    return block ? Manager().Free(block) : 0;
  }
  bool Purged() const { return m_Purged.load(); }
  std::thread::id m_PurgedOn;

 private:
  // Must stay declared before m_Block: members are initialised in declaration order and Alloc
  // writes the size here while m_Block is being set. Swapped, the 0 would overwrite it.
  uint32_t m_BlockSize = 0;
  void* m_Block;
  std::atomic<bool> m_Purged{false};
};

// A stdio stream over memory, read back as text.
class MemoryFile {
 public:
  MemoryFile() : m_File(open_memstream(&m_Buffer, &m_Size)) {}
  ~MemoryFile() {
    // Closing still updates the buffer, so it is freed only afterwards.
    std::fclose(m_File);
    std::free(m_Buffer);
  }
  MemoryFile(MemoryFile const&) = delete;
  MemoryFile& operator=(MemoryFile const&) = delete;
  FILE* File() { return m_File; }
  std::string Text() {
    // open_memstream brings m_Buffer and m_Size up to date only on a flush or close.
    std::fflush(m_File);
    return std::string(m_Buffer, m_Size);
  }

 private:
  char* m_Buffer = nullptr;
  size_t m_Size = 0;
  FILE* m_File;
};

// Runs body in a fresh child process of this test program, with the
// variable set before the manager is first used there.
#define CAM_IN_CHILD(name, value, stderrPattern, body)                        \
  do {                                                                        \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                           \
    EXPECT_EXIT(                                                              \
        {                                                                     \
          char const* camName = name;                                         \
          if (camName) setenv(camName, value, 1);                             \
          body;                                                               \
          std::fflush(stderr);                                                \
          std::exit(::testing::Test::HasFailure() ? 1 : 0);                   \
        },                                                                    \
        ::testing::ExitedWithCode(0), stderrPattern);                         \
  } while (0)

#endif
