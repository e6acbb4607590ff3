/*
 * Keeps lists of purgeable memory items and purges from the front of a list until enough bytes are
 * freed. A list runs between two sentinels, and its links change under the locks of the items on
 * both sides. While holding an item, these methods block only on a neighbour nearer the head;
 * toward the tail they use TryLock and on failure let go and retry, which prevents deadlock.
 * m_TableLock guards the growing tables and is taken before m_StatisticsMutex, which guards the
 * byte counts.
 */
#include "cam/cam_PurgeLists.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <new>

#include "thr/thr_ScopedLock.h"

namespace {

// Grows an array of n entries to n + extra, the new ones zero (or value(i)).
template <class T, class F>
T* Grown(T const* old, int n, int extra, F value) {
  T* grown = new T[static_cast<size_t>(n) + static_cast<size_t>(extra)];
  if (old) std::copy(old, old + n, grown);
  for (int i = 0; i < extra; ++i) grown[n + i] = value(n + i);
  return grown;
}

}  // namespace

cam_PurgeLists::cam_PurgeLists()
    : m_Chunks{}, m_Count(0), m_PurgeOrder(nullptr), m_DbFile(nullptr), m_StatisticsMutex(0),
      m_Bytes(nullptr) {}

cam_PurgeLists::~cam_PurgeLists() {
  for (int i = 0; i < m_Count; ++i) delete Slot(i);
  for (std::atomic<Sentinels**>& chunk : m_Chunks) delete[] chunk.load();
  delete[] m_PurgeOrder;
  delete[] m_Bytes;
}

// Chunk c holds kFirstChunk << c slots and starts at list kFirstChunk * (2^c - 1). With F for
// kFirstChunk, list 2F gives group 3, chunk 1 and offset 2F - F = F. The chunk must exist already,
// since nothing is tested here.
cam_PurgeLists::Sentinels*& cam_PurgeLists::Slot(int list) const {
  unsigned const group = static_cast<unsigned>(list) / kFirstChunk + 1;
  int const chunk = std::bit_width(group) - 1;
  int const offset = list - kFirstChunk * ((1 << chunk) - 1);
  return m_Chunks[chunk].load(std::memory_order_acquire)[offset];
}

// Appends count empty lists and returns the index of the first. A count below 1 or beyond the
// remaining capacity adds nothing and returns the current number of lists.
int cam_PurgeLists::AddLists(int count) {
  std::unique_lock<std::shared_mutex> const tables(m_TableLock);
  int const first = m_Count;
  int const capacity = kFirstChunk * ((1 << kChunks) - 1);
  if (count <= 0 || count > capacity - first) return first;
  for (int i = first; i < first + count; ++i) {
    int const chunk = std::bit_width(static_cast<unsigned>(i) / kFirstChunk + 1) - 1;
    if (!m_Chunks[chunk].load(std::memory_order_relaxed)) {
      // Chunks are added but not moved, so ListAt can use a slot without m_TableLock while the
      // tables grow.
      m_Chunks[chunk].store(new Sentinels*[static_cast<size_t>(kFirstChunk) << chunk](), std::memory_order_release);
    }
    Sentinels* s = new Sentinels;
    s->m_Head.m_Next = &s->m_Tail;
    s->m_Tail.m_Prev = &s->m_Head;
    Slot(i) = s;
  }
  int* order = Grown<int>(m_PurgeOrder, first, count, [](int i) { return i; });
  {
    thr_ScopedLock<thr_Mutex> const held(m_StatisticsMutex);
    if (m_Bytes) {
      uint32_t* bytes = Grown<uint32_t>(m_Bytes, first, count, [](int) { return 0u; });
      delete[] m_Bytes;
      m_Bytes = bytes;
    }
  }
  delete[] m_PurgeOrder;
  m_PurgeOrder = order;
  // Published last: a reader that sees the new count also sees the filled slots.
  m_Count.store(first + count, std::memory_order_release);
  return first;
}

int cam_PurgeLists::NumLists() const { return m_Count.load(std::memory_order_acquire); }

int* cam_PurgeLists::PurgeOrder() {
  std::shared_lock<std::shared_mutex> const tables(m_TableLock);
  return m_PurgeOrder;
}

cam_PurgeLists::Sentinels* cam_PurgeLists::ListAt(int list) const {
  return list >= 0 && list < m_Count.load(std::memory_order_acquire) ? Slot(list) : nullptr;
}

bool cam_PurgeLists::StatisticsOn() const { return m_DbFile.load(std::memory_order_acquire) != nullptr; }

void cam_PurgeLists::SetDbFile(FILE* file) {
  if (!file) return;
  std::shared_lock<std::shared_mutex> const tables(m_TableLock);
  thr_ScopedLock<thr_Mutex> const held(m_StatisticsMutex);
  // The array must exist before m_DbFile is set, since StatisticsOn tests only the file.
  if (!m_Bytes) m_Bytes = new uint32_t[static_cast<size_t>(m_Count) + 1]();
  m_DbFile.store(file, std::memory_order_release);
}

void cam_PurgeLists::CopyBytes(uint32_t* out, int count) const {
  std::shared_lock<std::shared_mutex> const tables(m_TableLock);
  thr_ScopedLock<thr_Mutex> const held(m_StatisticsMutex);
  for (int i = 0; i < count; ++i) out[i] = m_Bytes && i < m_Count ? m_Bytes[i] : 0;
}

// Add calls this before linking the chain, so no other thread can take an item off and count it
// out first.
void cam_PurgeLists::CountIn(cam_MemoryItem* first, cam_MemoryItem* last, int list) {
  uint64_t sum = 0;
  for (cam_MemoryItem* item = first;; item = item->m_Next) {
    item->m_ListIndex = list;
    sum += item->GetSize();
    if (item == last || !item->m_Next) break;
  }
  std::shared_lock<std::shared_mutex> const tables(m_TableLock);
  thr_ScopedLock<thr_Mutex> const held(m_StatisticsMutex);
  if (m_Bytes && list < m_Count) m_Bytes[list] += static_cast<uint32_t>(sum);
}

void cam_PurgeLists::CountOut(int list, uint64_t bytes) {
  std::shared_lock<std::shared_mutex> const tables(m_TableLock);
  thr_ScopedLock<thr_Mutex> const held(m_StatisticsMutex);
  if (!m_Bytes || list < 0 || list >= m_Count) return;
  // Clamped, because items added before statistics began were not counted in: 500 out of 200
  // leaves 0.
  uint32_t const drop = static_cast<uint32_t>(std::min<uint64_t>(bytes, m_Bytes[list]));
  m_Bytes[list] -= drop;
}

// Append puts the chain at the tail; any other policy but cam_CachePolicyNone puts it at the head,
// where PurgeOne takes it first.
void cam_PurgeLists::Add(int list, cam_CachePolicyEnm policy, cam_MemoryItem* first, cam_MemoryItem* last) {
  if (!first || !last || policy == cam_CachePolicyNone) return;
  Sentinels* lists = ListAt(list);
  if (!lists) return;
  if (StatisticsOn()) CountIn(first, last, list);
  // The caller linked the chain forward only.
  for (cam_MemoryItem* item = first; item != last && item->m_Next; item = item->m_Next) item->m_Next->m_Prev = item;
  if (policy == cam_CachePolicyAppend) {
    cam_MemoryItem& tail = lists->m_Tail;
    thr_ScopedLock<cam_MemoryItem> const tailHeld(tail);
    // tail.m_Prev changes only under the tail's lock, which is held.
    cam_MemoryItem* before = tail.m_Prev;
    thr_ScopedLock<cam_MemoryItem> const beforeHeld(*before);
    first->m_Prev = before;
    last->m_Next = &tail;
    before->m_Next = first;
    tail.m_Prev = last;
    return;
  }
  cam_MemoryItem& head = lists->m_Head;
  for (;;) {
    thr_ScopedLock<cam_MemoryItem> const headHeld(head);
    cam_MemoryItem* after = head.m_Next;
    // Blocking here could deadlock with a Remove that holds after and waits for the head. The
    // continue ends headHeld's scope and so frees the head before the retry.
    if (!after->TryLock()) continue;
    first->m_Prev = &head;
    last->m_Next = after;
    head.m_Next = first;
    after->m_Prev = last;
    after->Unlock();
    return;
  }
}

bool cam_PurgeLists::Remove(cam_MemoryItem* item) {
  if (!item) return false;
  int list = -1;
  uint32_t size = 0;
  for (;;) {
    thr_ScopedLock<cam_MemoryItem> const itemHeld(*item);
    cam_MemoryItem* after = item->m_Next;
    // A null m_Next marks an item as off the lists, so a second Remove returns false.
    if (!after) return false;
    if (!after->TryLock()) continue;
    // The node before cannot leave or gain a neighbour while this item is
    // held, so blocking on it is safe.
    cam_MemoryItem* before = item->m_Prev;
    {
      thr_ScopedLock<cam_MemoryItem> const beforeHeld(*before);
      before->m_Next = after;
      after->m_Prev = before;
    }
    after->Unlock();
    item->m_Next = nullptr;
    item->m_Prev = nullptr;
    if (StatisticsOn()) {
      list = item->m_ListIndex;
      size = item->GetSize();
    }
    break;
  }
  if (list >= 0) CountOut(list, size);
  return true;
}

// Unlinks and purges items from the head until freed reaches bytes or the list is empty. Whole
// items go, so it can overshoot: asking 100 from two items of 80 frees 160. An item that frees 0
// still leaves the list.
uint64_t cam_PurgeLists::PurgeOne(Sentinels* lists, uint64_t bytes) {
  cam_MemoryItem& head = lists->m_Head;
  cam_MemoryItem& tail = lists->m_Tail;
  uint64_t freed = 0;
  while (freed < bytes) {
    thr_ScopedLock<cam_MemoryItem> headHeld(head);
    cam_MemoryItem* item = head.m_Next;
    if (item == &tail) break;
    if (!item->TryLock()) continue;
    cam_MemoryItem* after = item->m_Next;
    if (!after->TryLock()) {
      item->Unlock();
      continue;
    }
    head.m_Next = after;
    after->m_Prev = &head;
    // Cleared before the item runs, so that a RemoveItem from inside
    // PurgeMemory sees it off the list and an item that adds itself again
    // keeps its new links.
    item->m_Next = nullptr;
    item->m_Prev = nullptr;
    after->Unlock();
    // The head is let go before PurgeMemory so other threads can use the list; the item itself
    // stays locked.
    headHeld.Unlock();
    freed += item->PurgeMemory();
    item->Unlock();
  }
  return freed;
}

uint64_t cam_PurgeLists::Purge(int list, uint64_t bytes) {
  if (list >= 0) {
    Sentinels* lists = ListAt(list);
    if (!lists) return 0;
    uint64_t const freed = PurgeOne(lists, bytes);
    if (StatisticsOn()) CountOut(list, freed);
    return freed;
  }
  // A negative list walks the purge order, asking each list only for what is still missing. The
  // order is read afresh at each step, as AddLists may replace the array in between.
  uint64_t freed = 0;
  for (int position = 0; freed < bytes; ++position) {
    int index;
    Sentinels* lists;
    {
      std::shared_lock<std::shared_mutex> const tables(m_TableLock);
      if (position >= m_Count) break;
      index = m_PurgeOrder[position];
      lists = ListAt(index);
    }
    if (!lists) continue;
    uint64_t const got = PurgeOne(lists, bytes - freed);
    if (StatisticsOn()) CountOut(index, got);
    freed += got;
  }
  return freed;
}
