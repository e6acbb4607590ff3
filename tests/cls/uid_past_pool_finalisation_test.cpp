#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "cls/cls_Uid.h"
#include "fresh_thread.h"
#include "thr/thr_GlobalLock.h"
#include "uid_counted_record.h"
#include "uti/UTI_Plintor.h"

#if defined(__SANITIZE_ADDRESS__)
#define UID_TEST_SEES_FREES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UID_TEST_SEES_FREES 1
#endif
#endif
#ifdef UID_TEST_SEES_FREES
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int k_Chunk = 2048;

// Whether the chunk holding the entry has gone back to the heap. Only
// AddressSanitizer can tell (freed blocks are poisoned); elsewhere the check
// is empty.
void ExpectChunkFreed(cls_UidCatalogEntry const* entry, bool freed) {
#ifdef UID_TEST_SEES_FREES
  EXPECT_EQ(__asan_address_is_poisoned(entry) != 0, freed) << entry;
#else
  (void)entry;
  (void)freed;
#endif
}

// Nothing unreachable is left on the heap.
void ExpectNoLeaks() {
#ifdef UID_TEST_SEES_FREES
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

struct UidCarryingFailure {
  std::vector<cls_Uid> m_Uids;
};

// The library is started and stopped on a thread of its own with a counter
// of its own, so the main thread's per-thread objects stay as they are.
TEST(UidPastPoolFinalisation, ExceptionHeldPastLibraryTearDown) {
  std::atomic<int> deleted{0};
  RunOnFreshThread([&] {
    int counter = 0;
    UTI_Plintor_initialize(counter);
    std::exception_ptr failure;
    cls_UidCatalogEntry* entry = nullptr;
    try {
      UidCarryingFailure f{std::vector<cls_Uid>(3)};
      new CountedRecord(&deleted, f.m_Uids[1]);
      entry = f.m_Uids[1].GetEntry();
      throw f;
    } catch (...) {
      failure = std::current_exception();
    }
    UTI_Plintor_finalize(counter);
    EXPECT_EQ(deleted.load(), 0);
    ExpectChunkFreed(entry, false);
    failure = nullptr;
    EXPECT_EQ(deleted.load(), 1);
    ExpectChunkFreed(entry, true);
  });
  // The tear-down took the global lock, which the test program made before
  // its first thread.
  thr_GlobalLock::Instance();
  ExpectNoLeaks();
}

// A worker fills two chunks, keeps one uid of the first and is finalised:
// the all-free chunk goes at once, the other when the main thread drops the
// last uid of it.
TEST(UidPastPoolFinalisation, WorkersUidReleasedOnMainThreadAfterItsPoolWent) {
  std::atomic<int> deleted{0};
  std::optional<cls_Uid> kept;
  cls_UidCatalogEntry* emptied = nullptr;
  RunOnFreshThread([&] {
    std::vector<cls_Uid> uids(k_Chunk + 1);
    kept.emplace(uids[0]);
    new CountedRecord(&deleted, uids[0]);
    emptied = uids[k_Chunk].GetEntry();
  });
  cls_UidCatalogEntry* const entry = kept->GetEntry();
  EXPECT_EQ(deleted.load(), 0);
  ExpectChunkFreed(emptied, true);
  ExpectChunkFreed(entry, false);

  // Copies still count on the main thread; the last one lets go.
  std::optional<cls_Uid> copy(kept);
  EXPECT_EQ(entry->GetCount(), 2);
  kept.reset();
  EXPECT_EQ(deleted.load(), 0);
  ExpectChunkFreed(entry, false);
  copy.reset();
  EXPECT_EQ(deleted.load(), 1);
  ExpectChunkFreed(entry, true);
  ExpectNoLeaks();
}

// An owner thread hands its uids to another thread and is finalised; the
// other thread drops them after the owner's finalisation (even rounds) or
// at the same moment (odd rounds). Every history goes once and every chunk
// is freed by whichever side finishes last.
TEST(UidPastPoolFinalisation, ReleasedOnAnotherThreadWhileOrAfterTheOwnerFinalises) {
  constexpr int k_Rounds = 40;
  constexpr int k_Uids = k_Chunk + k_Chunk / 2;
  std::atomic<int> made{0}, deleted{0};
  for (int round = 0; round < k_Rounds; ++round) {
    bool const afterwards = round % 2 == 0;
    std::vector<cls_Uid> uids;
    std::vector<cls_UidCatalogEntry*> entries;
    std::barrier handOver(2), ownerDone(2);
    std::thread owner([&] {
      uids.reserve(k_Uids);
      for (int i = 0; i < k_Uids; ++i) {
        uids.emplace_back();
        entries.push_back(uids.back().GetEntry());
        if (i % 3 == 0) {
          new CountedRecord(&deleted, uids.back());
          made.fetch_add(1, std::memory_order_relaxed);
        }
      }
      // Some entries are back in the pool before the hand-over.
      for (int i = 1; i < k_Uids; i += 4) uids[i] = uids[i - 1];
      handOver.arrive_and_wait();
      FinalizeThisThread();
      ownerDone.arrive_and_wait();
    });
    std::thread releaser([&] {
      // The releaser has a pool of its own and keeps this uid past its
      // finalisation too.
      cls_Uid own;
      handOver.arrive_and_wait();
      if (afterwards) ownerDone.arrive_and_wait();
      for (cls_Uid& u : uids) u = own;
      uids.clear();
      if (!afterwards) ownerDone.arrive_and_wait();
      FinalizeThisThread();
    });
    owner.join();
    releaser.join();
    ASSERT_EQ(deleted.load(), made.load()) << "round " << round;
    ExpectChunkFreed(entries.front(), true);
    ExpectChunkFreed(entries.back(), true);
  }
  ExpectNoLeaks();
}

// With nothing in use, finalisation frees every chunk, also those whose
// entries came back through another thread.
TEST(UidPastPoolFinalisation, PoolWithNothingInUseFreesEveryChunkAtOnce) {
  RunOnFreshThread([] {
    std::vector<cls_UidCatalogEntry*> entries;
    {
      auto* elsewhere = new std::vector<cls_Uid>(k_Chunk);
      std::vector<cls_Uid> here(k_Chunk + 1);
      for (cls_Uid const* u : {&(*elsewhere)[0], &here[0], &here[k_Chunk]}) entries.push_back(u->GetEntry());
      std::thread([elsewhere] {
        delete elsewhere;
        FinalizeThisThread();
      }).join();
    }
    for (cls_UidCatalogEntry* e : entries) ExpectChunkFreed(e, false);
    EXPECT_EQ(cls_Uid::FinalizeThreadPool(), 1);
    for (cls_UidCatalogEntry* e : entries) ExpectChunkFreed(e, true);
  });
  ExpectNoLeaks();
}

}  // namespace
