#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "cls/cls_Uid.h"
#include "fresh_thread.h"
#include "uid_counted_record.h"

namespace {

// A queue of uid batches from one thread to the next.
struct Mailbox {
  std::mutex m_Mutex;
  std::deque<std::vector<cls_Uid>> m_Batches;
  void Put(std::vector<cls_Uid>&& batch) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Batches.push_back(std::move(batch));
  }
  bool Take(std::vector<cls_Uid>& batch) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Batches.empty()) return false;
    batch = std::move(m_Batches.front());
    m_Batches.pop_front();
    return true;
  }
};

// Threads make uids with history, hand them to the next thread, which
// copies, reassigns and drops them, and make more from entries that came
// back; only when every uid is gone does each thread finalise its pool.
TEST(UidThreads, HandedOverReleasedAndFinalised) {
  constexpr int k_Threads = 6;
  constexpr int k_Rounds = 60;
  constexpr int k_Batch = 500;
  std::vector<Mailbox> boxes(k_Threads);
  std::atomic<int> recordsMade{0}, recordsDeleted{0};
  std::barrier allReleased(k_Threads);

  auto worker = [&](int self) {
    Mailbox& mine = boxes[self];
    Mailbox& next = boxes[(self + 1) % k_Threads];
    std::vector<cls_Uid> kept;
    for (int round = 0; round < k_Rounds; ++round) {
      std::vector<cls_Uid> batch;
      batch.reserve(k_Batch);
      for (int i = 0; i < k_Batch; ++i) {
        batch.emplace_back();
        if (i % 7 == 0) {
          new CountedRecord(&recordsDeleted, batch.back());
          recordsMade.fetch_add(1, std::memory_order_relaxed);
        }
        if (i % 5 == 0) batch.back() = batch[i / 2];
      }
      next.Put(std::move(batch));
      std::vector<cls_Uid> received;
      while (mine.Take(received)) {
        for (size_t i = 0; i + 1 < received.size(); i += 3) {
          cls_Uid copy(received[i]);
          received[i + 1] = copy;
          if (i % 2 == 0) received[i].NewUid();
        }
        if (kept.size() < 2000) kept.insert(kept.end(), received.begin(), received.begin() + 10);
        received.clear();
      }
    }
    kept.clear();
    allReleased.arrive_and_wait();
    // Batches still waiting were made by the previous thread, whose pool is
    // alive until everyone has passed the next barrier.
    std::vector<cls_Uid> rest;
    while (mine.Take(rest)) rest.clear();
    allReleased.arrive_and_wait();
    FinalizeThisThread();
  };

  std::vector<std::thread> threads;
  for (int t = 0; t < k_Threads; ++t) threads.emplace_back(worker, t);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(recordsDeleted.load(), recordsMade.load());
  EXPECT_GT(recordsMade.load(), 0);
}

}  // namespace
