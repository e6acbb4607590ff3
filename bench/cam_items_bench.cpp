// Adding items to a purge list and removing them again, against a list
// guarded by one std::mutex, on 1 and 8 threads sharing the list.
#include <benchmark/benchmark.h>

#include <mutex>

#include "cam/cam_CacheManager.h"

namespace {

constexpr int kItems = 64;

void BM_CamItems(benchmark::State& state) {
  cam_CacheManager& manager = cam_CacheManager::Instance();
  static int const list = manager.AddPurgeList(1);
  cam_MemoryItem items[kItems];
  for (auto _ : state) {
    for (cam_MemoryItem& item : items) manager.AddItem(list, cam_CachePolicyAppend, &item, &item);
    for (cam_MemoryItem& item : items) benchmark::DoNotOptimize(manager.RemoveItem(&item));
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

struct Node {
  Node* m_Next = nullptr;
  Node* m_Prev = nullptr;
};

// A circular list with a sentinel, one lock for all.
struct LockedList {
  LockedList() { m_Head.m_Next = m_Head.m_Prev = &m_Head; }
  void Append(Node* node) {
    std::lock_guard<std::mutex> const held(m_Lock);
    node->m_Prev = m_Head.m_Prev;
    node->m_Next = &m_Head;
    m_Head.m_Prev->m_Next = node;
    m_Head.m_Prev = node;
  }
  bool Remove(Node* node) {
    std::lock_guard<std::mutex> const held(m_Lock);
    if (!node->m_Next) return false;
    node->m_Prev->m_Next = node->m_Next;
    node->m_Next->m_Prev = node->m_Prev;
    node->m_Next = node->m_Prev = nullptr;
    return true;
  }
  std::mutex m_Lock;
  Node m_Head;
};

void BM_MutexListItems(benchmark::State& state) {
  static LockedList list;
  Node items[kItems];
  for (auto _ : state) {
    for (Node& item : items) list.Append(&item);
    for (Node& item : items) benchmark::DoNotOptimize(list.Remove(&item));
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK(BM_CamItems)->Threads(1)->Threads(8);
BENCHMARK(BM_MutexListItems)->Threads(1)->Threads(8);

}  // namespace

BENCHMARK_MAIN();
