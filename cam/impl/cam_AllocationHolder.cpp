/*
 * Records the size registered under each allocation id in an array indexed by that id. Free
 * reports a size that differs from the recorded one on the standard error stream, and Summary
 * lists the ids still in use with their total in units of 1,048,576 bytes.
 */
#include "cam/cam_AllocationHolder.h"

#include <algorithm>

template class thr_GlobalSingletonBase<cam_AllocationHolder>;
template class thr_GlobalSingleton<cam_AllocationHolder>;

namespace {

uint32_t const kFreeSlot = UINT32_MAX;
uint32_t const kGrowth = 100;

}  // namespace

cam_AllocationHolder::cam_AllocationHolder() : m_Sizes(nullptr), m_Capacity(0), m_SummaryFile(nullptr) {}

cam_AllocationHolder::~cam_AllocationHolder() { delete[] m_Sizes; }

void cam_AllocationHolder::Alloc(uint32_t id, uint32_t size) {
  if (id >= m_Capacity) {
    // Counted in 64 bits so that the steps cannot wrap: id 250 on an empty table gives a capacity
    // of 300.
    uint64_t capacity = m_Capacity;
    while (capacity <= id) capacity += kGrowth;
    auto* sizes = new uint32_t[capacity];
    std::copy(m_Sizes, m_Sizes + m_Capacity, sizes);
    std::fill(sizes + m_Capacity, sizes + capacity, kFreeSlot);
    delete[] m_Sizes;
    m_Sizes = sizes;
    m_Capacity = static_cast<uint32_t>(std::min<uint64_t>(capacity, UINT32_MAX));
  }
  m_Sizes[id] = size;
}

void cam_AllocationHolder::Free(uint32_t id, uint32_t size) {
  if (id >= m_Capacity || m_Sizes[id] != size) {
    std::fputs("allocation size doesn't match the free size\n", stderr);
    std::fflush(stderr);
  }
  // The slot is cleared even after a mismatch, so Summary no longer lists the id.
  if (id < m_Capacity) m_Sizes[id] = kFreeSlot;
}

void cam_AllocationHolder::Summary() {
  if (!m_SummaryFile) return;
  uint64_t total = 0;
  for (uint32_t id = 0; id < m_Capacity; ++id) {
    if (m_Sizes[id] == kFreeSlot) continue;
    std::fprintf(m_SummaryFile, "%d -- %d\n", static_cast<int>(id), static_cast<int>(m_Sizes[id]));
    total += m_Sizes[id];
  }
  std::fprintf(m_SummaryFile, "total %f\n", static_cast<double>(total) / 1048576.0);
  std::fflush(m_SummaryFile);
}
