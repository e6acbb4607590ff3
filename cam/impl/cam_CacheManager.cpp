/*
 * Hands out memory blocks rounded to page-based size classes, keeps freed blocks on one list per
 * class for reuse, and drops registered items when memory runs short. Alloc tries a cached block,
 * then new core memory, then giving cached blocks back, and last a purge, done by the purge task
 * if one runs or else by the calling thread. Free puts a small block back on its list and lets
 * waiting allocations look again. m_MemoryMutex guards the byte totals those paths share, while
 * m_PurgeState records whether a purge can still free something.
 */
#include "cam/cam_CacheManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "cam/cam_Pool.h"
#include "plat/plat_Environment.h"
#include "thr/thr_ScopedLock.h"
#include "vessik/mem_Alloc.h"

template class thr_GlobalSingletonBase<cam_CacheManager>;
template class thr_GlobalSingleton<cam_CacheManager>;

namespace {

uint32_t const kPages[cam_CacheManager::kClassCount] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};
uint32_t const kDefaultLimit = 20971520;
uint32_t const kReserveCeiling = 524288000;
uint64_t const kMiB = 1048576;
uint64_t const kDefaultTolerance = 100 * kMiB;
// A tracking tolerance past this many MiB means no snapshot is ever taken.
long const kLargestToleranceMiB = 4095;
// Requests in this range count as 32 bytes smaller with the alignment
// setting, so that they still fit the largest cached class.
uint32_t const kAlignedLow = 1048577;
uint32_t const kAlignedHigh = 1048608;
uint32_t const kAlignedShift = 32;
uint32_t const kAlignedLargestHeader = 80;

// Set while the thread runs purged items, whose allocations must not wait
// for a purge round.
thread_local bool t_Purging = false;

// Restores the earlier value rather than false, so that a purge started from inside a purged item
// does not clear the flag for the outer one.
class PurgingScope {
 public:
  PurgingScope() : m_Was(t_Purging) { t_Purging = true; }
  ~PurgingScope() { t_Purging = m_Was; }
  PurgingScope(PurgingScope const&) = delete;
  PurgingScope& operator=(PurgingScope const&) = delete;

 private:
  bool m_Was;
};

// The variable's integer value, clamped into long's range, or nothing.
std::optional<long> EnvironmentInteger(char const* name) {
  std::optional<std::string> const text = plat_getEnvironment(name);
  if (!text) return std::nullopt;
  errno = 0;
  // Text without a leading number gives 0, which leaves the alignment setting off and makes the
  // tracking tolerance 0.
  return std::strtol(text->c_str(), nullptr, 10);
}

uint32_t* ZeroedArray(int count) { return count > 0 ? new uint32_t[static_cast<size_t>(count)]() : nullptr; }

// Pages of class c, with the classes past 256 pages going on in the same
// pattern.
uint64_t PagesOfClass(int c) {
  // Even classes are three times a power of two and odd ones a power of two: class 16 gives 3 << 7
  // = 384 pages, class 17 gives 1 << 9 = 512.
  if (c < cam_CacheManager::kClassCount) return kPages[c];
  int const k = c / 2;
  return c % 2 ? uint64_t{1} << (k + 1) : uint64_t{3} << (k - 1);
}

cam_MemoryErrorHandler s_DefaultHandler;

}  // namespace

// The two sentinels point at each other while the list is empty, so linking and unlinking a block
// needs no null checks.
cam_CacheManager::FreeList::FreeList() : m_Lock(), m_Head(), m_Tail() {
  m_Head.m_Next = &m_Tail;
  m_Tail.m_Prev = &m_Head;
  m_Head.m_SizeClass = -1;
  m_Tail.m_SizeClass = -1;
}

cam_CacheManager::cam_CacheManager()
    : m_DbFile(nullptr), m_MemoryLimit(kDefaultLimit), m_Total(0), m_Cached(0), m_MemoryMutex(),
      m_HighFraction(0.8), m_LowFraction(0.6), m_ReserveFraction(0.16), m_HighThreshold(0), m_LowThreshold(0),
      m_ReserveThreshold(0), m_PurgeLists(new cam_PurgeLists), m_LimitMutex(0), m_PurgeState(1),
      m_PurgeRunning(false), m_PurgeRequest(0), m_AllocationCount(0), m_CacheFreeBlocks(true), m_Alignment(0),
      m_ErrorHandler(nullptr), m_RunningTasks(0), m_StopRequested(false), m_Rounds(0), m_Waiters(0),
      m_PoolCount(0), m_Pools(nullptr), m_PoolStatsCount(0), m_PoolNow(nullptr), m_PoolAtMax(nullptr),
      m_PoolMaxSinceReset(nullptr), m_PoolMaxUsed(nullptr), m_ListCount(0), m_ListNow(nullptr),
      m_ListAtMax(nullptr), m_ClassNow{}, m_ClassAtMax{}, m_TrackingMutex(0), m_MaxPointTotal(0),
      m_MaxPointAllocations(0), m_TrackingTolerance(kDefaultTolerance) {
  if (std::optional<long> const alignment = EnvironmentInteger("FNR_CAM_MEMORY_ALIGNMENT")) {
    m_Alignment = *alignment > 0 ? 1 : 0;
  }
  if (std::optional<long> const tolerance = EnvironmentInteger("FNR_CAM_TRACKINGTOL")) {
    long const mib = std::max(*tolerance, 0L);
    std::fprintf(stderr, "current cache manager maximum point tracking tolerance %d MB",
                 static_cast<int>(std::min<long>(mib, INT_MAX)));
    m_TrackingTolerance = mib > kLargestToleranceMiB ? UINT64_MAX : static_cast<uint64_t>(mib) * kMiB;
  }
  // RecomputeThresholds expects its caller to hold this mutex. With the default limit of
  // 20,971,520 it gives a high threshold of 16,777,216 and a reserve threshold of 3,355,443.
  std::lock_guard<std::mutex> const held(m_MemoryMutex);
  RecomputeThresholds();
}

cam_CacheManager::~cam_CacheManager() {
  delete m_PurgeLists;
  bool fresh = false;
  // A size of 0 asks for no block in return, so this only empties the free lists into the core
  // allocator. Blocks that callers still hold are not touched.
  GiveBack(0, 0, fresh);
  for (int i = 0; i < m_PoolCount; ++i) delete m_Pools[i];
  delete[] m_Pools;
  for (uint32_t* array : {m_PoolNow, m_PoolAtMax, m_PoolMaxSinceReset, m_PoolMaxUsed, m_ListNow, m_ListAtMax}) {
    delete[] array;
  }
}

int cam_CacheManager::GetSizeClass(uint32_t n) const {
  if (n == 0) return -1;
  // For example, 1,048,600 is classed as 1,048,568. Only the class choice sees the smaller number;
  // GetAllocationSize makes up for it with a larger header allowance.
  if (m_Alignment > 0 && n >= kAlignedLow && n <= kAlignedHigh) n -= kAlignedShift;
  uint64_t const pages = (uint64_t{n} + kPage - 1) / kPage;
  int c = 0;
  while (PagesOfClass(c) < pages) ++c;
  return c;
}

// The result is 64 bits wide because rounding up a request near 2^32 and adding the header can
// pass the 32-bit range; Alloc refuses such sizes. For a cached class the size depends on the
// class and the alignment setting but not on n, so any block on a class list fits any request of
// that class.
uint64_t cam_CacheManager::GetAllocationSize(int sizeClass, uint32_t n) const {
  if (sizeClass < 0) return 0;
  if (sizeClass >= kClassCount) return (uint64_t{n} + kPage - 1) / kPage * kPage + kBinHeader;
  uint64_t const header =
      m_Alignment > 0 && sizeClass == kClassCount - 1 ? kAlignedLargestHeader : uint64_t{kBinHeader};
  return uint64_t{kPages[sizeClass]} * kPage + header;
}

// Unlinks the most recently freed block, or answers null for an empty list. The byte counts are
// left alone: the caller must follow up with CountOutOfCache under m_MemoryMutex.
cam_BinHeader* cam_CacheManager::TakeFromList(int sizeClass) {
  FreeList& list = m_FreeLists[sizeClass];
  std::lock_guard<std::mutex> const held(list.m_Lock);
  cam_BinHeader* block = list.m_Head.m_Next;
  if (block == &list.m_Tail) return nullptr;
  list.m_Head.m_Next = block->m_Next;
  block->m_Next->m_Prev = &list.m_Head;
  return block;
}

// Free calls this with m_MemoryMutex held, so the lock order is m_MemoryMutex first, then a list's
// lock. Code that holds a list's lock must not take m_MemoryMutex.
void cam_CacheManager::PushOnList(cam_BinHeader* block) {
  FreeList& list = m_FreeLists[block->m_SizeClass];
  std::lock_guard<std::mutex> const held(list.m_Lock);
  block->m_Prev = &list.m_Head;
  block->m_Next = list.m_Head.m_Next;
  list.m_Head.m_Next->m_Prev = block;
  list.m_Head.m_Next = block;
}

void cam_CacheManager::CountOutOfCache(cam_BinHeader* block) {
  m_Cached -= block->m_Size;
  uint32_t& classBytes = m_ClassNow[block->m_SizeClass];
  // Clamped at 0 because the class counts cover only blocks cached while statistics are on. A
  // block cached before that can be larger than what was counted.
  classBytes -= std::min(classBytes, block->m_Size);
}

// The caller holds m_MemoryMutex. The size is read before mem_Free, since the header lies inside
// the block being freed.
void cam_CacheManager::ReturnToCore(cam_BinHeader* block) {
  m_Total -= block->m_Size;
  mem_Free(block);
}

cam_BinHeader* cam_CacheManager::TakeFresh(uint32_t size, uint32_t ceiling, bool& fresh) {
  // Added in 64 bits so that a large request cannot wrap and slip under the ceiling; reaching the
  // ceiling exactly is allowed. The caller's m_MemoryMutex makes this check and the later addition
  // to m_Total one step.
  if (uint64_t{m_Total} + size > ceiling) return nullptr;
  auto* block = static_cast<cam_BinHeader*>(mem_Malloc(size));
  if (!block) return nullptr;
  m_Total += size;
  fresh = true;
  return block;
}

// Releases cached blocks from the largest class down and stops as soon as the request fits. With a
// ceiling of 1,000, a total of 990 and a request of 40, releasing a cached block of 32 leaves 958,
// and 958 + 40 fits. With size 0 it empties the lists it walks and answers null.
cam_BinHeader* cam_CacheManager::GiveBack(uint32_t size, uint32_t ceiling, bool& fresh) {
  for (int c = kClassCount - 1; c >= 0; --c) {
    while (cam_BinHeader* block = TakeFromList(c)) {
      std::lock_guard<std::mutex> const held(m_MemoryMutex);
      CountOutOfCache(block);
      ReturnToCore(block);
      if (size == 0) continue;
      if (cam_BinHeader* taken = TakeFresh(size, ceiling, fresh)) return taken;
    }
    if (size == 0) continue;
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    if (cam_BinHeader* taken = TakeFresh(size, ceiling, fresh)) return taken;
  }
  return nullptr;
}

// The caller holds m_MemoryMutex. Both conditions matter: a high total alone needs no purge while
// enough of it is cached blocks that can be reused.
bool cam_CacheManager::PurgeWanted() const { return m_Total > m_HighThreshold && m_Cached < m_ReserveThreshold; }

cam_BinHeader* cam_CacheManager::TryFreeMemory(int sizeClass, uint32_t size, bool& fresh, uint32_t ceiling,
                                               bool& wake) {
  fresh = false;
  // Larger classes have no free list, so their requests go straight to the core allocator.
  if (sizeClass < kClassCount) {
    if (cam_BinHeader* block = TakeFromList(sizeClass)) {
      {
        std::lock_guard<std::mutex> const held(m_MemoryMutex);
        CountOutOfCache(block);
        wake = PurgeWanted();
      }
      mem_Acquire(block);
      return block;
    }
  }
  cam_BinHeader* block;
  {
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    block = TakeFresh(size, ceiling, fresh);
    wake = PurgeWanted();
  }
  if (!block) {
    block = GiveBack(size, ceiling, fresh);
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    wake = PurgeWanted();
  }
  // Called after m_MemoryMutex is released, because TestMaximumPoint takes it again. A reused
  // block leaves m_Total as it was and cannot set a new maximum.
  if (block && fresh) TestMaximumPoint();
  return block;
}

void* cam_CacheManager::Alloc(uint32_t n, uint32_t& blockSize) {
  int const sizeClass = GetSizeClass(n);
  uint64_t const wanted = GetAllocationSize(sizeClass, n);
  blockSize = 0;
  // Counted however the call ends.
  m_AllocationCount.fetch_add(1, std::memory_order_relaxed);
  // Neither case reaches the error handler; the caller just gets null and a blockSize of 0.
  if (n == 0 || wanted > UINT32_MAX) return nullptr;
  uint32_t const size = static_cast<uint32_t>(wanted);

  bool fresh = false;
  bool wake = false;
  // The first attempt stops at the high threshold, and only when it fails may the loop below go up
  // to the full memory limit.
  cam_BinHeader* block = TryFreeMemory(sizeClass, size, fresh, m_HighThreshold, wake);
  if (!block) {
    {
      std::lock_guard<std::mutex> const held(m_MemoryMutex);
      // Tells the purge task, through PurgeAmount, how much this allocation is waiting for. The
      // same amount is taken off again after the loop, whether or not a block was found.
      m_PurgeRequest += size;
    }
    for (;;) {
      // Read anew in each round, since SetMemoryLimit may change it while this allocation waits.
      uint32_t const ceiling = m_MemoryLimit;
      block = TryFreeMemory(sizeClass, size, fresh, ceiling, wake);
      if (block) break;
      // That attempt gave back every cached block already; with nothing to
      // purge, one more attempt takes what other threads freed meanwhile,
      // and then the call ends rather than retrying at once.
      if (NothingToPurge() || t_Purging) {
        block = TryFreeMemory(sizeClass, size, fresh, ceiling, wake);
        if (!block) ErrorHandler()->OutOfMemory();
        break;
      }
      if (PurgeTaskServes()) {
        AwaitPurgeRound();
      } else {
        // The result is not needed here: when nothing could be freed, PurgeHere marks the lists
        // empty and the next round ends the loop, unless an item was added meanwhile.
        PurgeHere(size);
      }
    }
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    m_PurgeRequest -= size;
  }
  if (!block) return nullptr;

  block->m_Prev = nullptr;
  block->m_Next = nullptr;
  block->m_SizeClass = sizeClass;
  block->m_Size = size;
  blockSize = size;
  // Done last, with no lock held, so that the purge task can refill the reserve in the background
  // while this allocation returns.
  if (wake && !NothingToPurge()) WakePurgeTask();
  return reinterpret_cast<unsigned char*>(block) + kBinHeader;
}

// Takes only pointers that Alloc returned, as it reads the header in front of them. Returns the
// whole block size, header included, and 0 for null.
uint32_t cam_CacheManager::Free(void* p) {
  if (!p) return 0;
  auto* block = reinterpret_cast<cam_BinHeader*>(static_cast<unsigned char*>(p) - kBinHeader);
  uint32_t const size = block->m_Size;
  {
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    // Listing the block, mem_Release and the count are one step under the mutex. A thread that
    // takes the block off the list at once still waits for this mutex, so it cannot subtract from
    // m_Cached before the addition here, nor acquire or free the block before it is released.
    if (block->m_SizeClass >= 0 && block->m_SizeClass < kClassCount && m_CacheFreeBlocks) {
      PushOnList(block);
      mem_Release(block);
      m_Cached += size;
      if (m_DbFile.load(std::memory_order_acquire)) m_ClassNow[block->m_SizeClass] += size;
    } else {
      ReturnToCore(block);
    }
  }
  // Allocations waiting for a purge round can use this memory too, so they are made to look again
  // without the purge task having finished.
  if (m_Waiters.load() > 0) NoteRoundEnded();
  return size;
}

void cam_CacheManager::ClearFreeList() {
  bool fresh = false;
  GiveBack(0, 0, fresh);
}

// The caller holds m_MemoryMutex. The reserve is a fifth of the high threshold, capped: a limit of
// 4,294,967,295 at 0.8 would give about 687 million and is cut to 524,288,000.
void cam_CacheManager::RecomputeThresholds() {
  double const limit = m_MemoryLimit;
  m_HighThreshold = static_cast<uint32_t>(limit * m_HighFraction);
  m_LowThreshold = static_cast<uint32_t>(limit * m_LowFraction);
  m_ReserveThreshold =
      static_cast<uint32_t>(std::min(limit * m_HighFraction / 5.0, static_cast<double>(kReserveCeiling)));
}

// Both values are fractions of the limit, so 0.8 and not 80.
void cam_CacheManager::SetPurgePercentage(double high, double low) {
  std::lock_guard<std::mutex> const held(m_MemoryMutex);
  m_HighFraction = high;
  m_LowFraction = low;
  m_ReserveFraction = high / 5.0;
  RecomputeThresholds();
}

void cam_CacheManager::SetMemoryLimit(uint32_t limit) {
  thr_ScopedLock<thr_Mutex> const limitHeld(m_LimitMutex);
  for (;;) {
    ClearFreeList();
    uint64_t excess;
    {
      std::lock_guard<std::mutex> const held(m_MemoryMutex);
      excess = m_Total > m_MemoryLimit ? m_Total - m_MemoryLimit : 0;
    }
    if (excess == 0 || !PurgeHere(excess)) break;
  }
  std::lock_guard<std::mutex> const held(m_MemoryMutex);
  m_MemoryLimit = limit;
  RecomputeThresholds();
}

uint32_t cam_CacheManager::AllocSize(void* p) const {
  if (!p) return 0;
  return reinterpret_cast<cam_BinHeader const*>(static_cast<unsigned char*>(p) - kBinHeader)->m_Size;
}

// Takes the header off the block size, so the answer may be larger than the size first asked for
// because of the rounding to pages.
uint32_t cam_CacheManager::ActualSizeForUse(void* p) const { return p ? AllocSize(p) - kBinHeader : 0; }

// The manager does not delete the handler, so it must outlive its use here. Null brings back the
// default one.
void cam_CacheManager::SetMemoryErrorHandler(cam_MemoryErrorHandler* handler) {
  m_ErrorHandler.store(handler, std::memory_order_release);
}

cam_MemoryErrorHandler* cam_CacheManager::ErrorHandler() const {
  cam_MemoryErrorHandler* handler = m_ErrorHandler.load(std::memory_order_acquire);
  return handler ? handler : &s_DefaultHandler;
}

// Purge lists and the purge task.

int cam_CacheManager::AddPurgeList(int count) {
  int const first = m_PurgeLists->AddLists(count);
  if (m_DbFile.load(std::memory_order_acquire)) {
    std::unique_lock<std::shared_mutex> const tables(m_TablesLock);
    // The arrays must match the number of lists, so they are replaced and start at zero. Pointers
    // that MemorySummary gave out for them are no longer valid.
    delete[] m_ListNow;
    delete[] m_ListAtMax;
    m_ListCount = m_PurgeLists->NumLists();
    m_ListNow = ZeroedArray(m_ListCount);
    m_ListAtMax = ZeroedArray(m_ListCount);
  }
  return first;
}

void cam_CacheManager::AddItem(int list, cam_CachePolicyEnm policy, cam_MemoryItem* first, cam_MemoryItem* last) {
  m_PurgeLists->Add(list, policy, first, last);
  if (!first) return;
  // After the item is listed: a purge that began earlier cannot then mark
  // the lists empty.
  uint64_t state = m_PurgeState.load(std::memory_order_acquire);
  // The lowest bit marks the lists empty and the bits above count additions. State 7, three
  // additions and marked, becomes 8, four additions and unmarked.
  while (!m_PurgeState.compare_exchange_weak(state, ((state >> 1) + 1) << 1, std::memory_order_acq_rel)) {
  }
}

bool cam_CacheManager::RemoveItem(cam_MemoryItem* item) { return m_PurgeLists->Remove(item); }

uint32_t cam_CacheManager::Purge(int list, uint32_t bytes) {
  PurgingScope const purging;
  // The lists may free more than was asked for, so the 64-bit sum is capped instead of being cut
  // to its low bits.
  return static_cast<uint32_t>(std::min<uint64_t>(m_PurgeLists->Purge(list, bytes), UINT32_MAX));
}

int* cam_CacheManager::PurgeOrder() { return m_PurgeLists->PurgeOrder(); }

int cam_CacheManager::NumPurgeLists() const { return m_PurgeLists->NumLists(); }

bool cam_CacheManager::PurgeHere(uint64_t bytes) {
  PurgingScope const purging;
  // Read before the purge starts. An item added during the purge changes the state, and the mark
  // below then fails instead of hiding that item.
  uint64_t const seen = m_PurgeState.load(std::memory_order_acquire);
  if (m_PurgeLists->Purge(-1, bytes) > 0) return true;
  NoteNothingToPurgeSince(seen);
  return false;
}

bool cam_CacheManager::NothingToPurge() const { return (m_PurgeState.load(std::memory_order_acquire) & 1) != 0; }

void cam_CacheManager::NoteNothingToPurgeSince(uint64_t seen) {
  if (seen & 1) return;
  // One attempt is enough: it fails only when an item was added since or another thread has
  // already set the mark, and in both cases the state is right as it stands.
  m_PurgeState.compare_exchange_strong(seen, seen | 1, std::memory_order_acq_rel);
}

// The caller holds m_MemoryMutex. The answer is the larger of what allocations wait for and what
// lifts the cached bytes to 1.2 times the reserve threshold: with a threshold of 3,355,443 and
// 1,000,000 bytes cached, that is 3,026,531.
uint64_t cam_CacheManager::PurgeAmount() const {
  uint64_t amount = m_PurgeRequest;
  if (PurgeWanted()) {
    double const wanted = m_ReserveThreshold * 1.2 - m_Cached;
    amount = std::max(amount, static_cast<uint64_t>(wanted));
  }
  return amount;
}

bool cam_CacheManager::PurgeTaskServes() const {
  return m_RunningTasks.load() > 0 && !m_StopRequested.load();
}

void cam_CacheManager::WakePurgeTask() {
  thr_ScopedLock<thr_CondVar> const held(m_PurgeSignal);
  m_PurgeSignal.Signal();
}

void cam_CacheManager::NoteRoundEnded() {
  thr_ScopedLock<thr_CondVar> const held(m_RoundSignal);
  ++m_Rounds;
  m_RoundSignal.Signal();
}

void cam_CacheManager::AwaitPurgeRound() {
  uint64_t seen;
  {
    thr_ScopedLock<thr_CondVar> const held(m_RoundSignal);
    // Registering and reading the round count come before the wake-up. A round that ends between
    // the two locked parts then shows as a changed m_Rounds, and the wait is skipped.
    m_Waiters.fetch_add(1);
    seen = m_Rounds;
  }
  WakePurgeTask();
  {
    thr_ScopedLock<thr_CondVar> const held(m_RoundSignal);
    // Bounded, so that a task asked to stop meanwhile cannot hold the
    // allocation; the caller looks again either way.
    if (m_Rounds == seen) m_RoundSignal.WaitForSignal(1);
  }
  m_Waiters.fetch_sub(1);
}

// Purges in rounds until a stop is requested, sleeping while there is nothing to do. It occupies
// the calling thread for that whole time.
void cam_CacheManager::PurgeTask() {
  m_RunningTasks.fetch_add(1);
  for (;;) {
    uint64_t amount;
    {
      // Held only to work out the amount. The purge runs without it, because an item that calls
      // Free needs the same mutex.
      std::lock_guard<std::mutex> const held(m_MemoryMutex);
      amount = PurgeAmount();
    }
    m_PurgeRunning.store(true);
    if (amount > 0) {
      PurgingScope const purging;
      uint64_t const seen = m_PurgeState.load(std::memory_order_acquire);
      if (m_PurgeLists->Purge(-1, amount) == 0) NoteNothingToPurgeSince(seen);
    }
    m_PurgeRunning.store(false);
    NoteRoundEnded();

    // The decision and the start of the wait are one step under the
    // signal's lock, and every signal is sent under it: no wake-up is lost.
    thr_ScopedLock<thr_CondVar> const held(m_PurgeSignal);
    if (m_StopRequested.load()) break;
    bool again;
    {
      // Taken inside the purge signal's lock, so WakePurgeTask must not be called with
      // m_MemoryMutex held; the two threads could block each other.
      std::lock_guard<std::mutex> const memoryHeld(m_MemoryMutex);
      // The check for purgeable items keeps the task from spinning when allocations still want
      // memory but the lists have nothing to give.
      again = !NothingToPurge() && PurgeAmount() > 0;
    }
    if (!again) m_PurgeSignal.WaitForSignal(0);
    if (m_StopRequested.load()) break;
  }
  m_RunningTasks.fetch_sub(1);
  // Allocations waiting on this task look again and purge on their own.
  NoteRoundEnded();
}

// Returns without waiting for the task to end; a purge already under way is finished first.
void cam_CacheManager::StopPurgeTask() {
  thr_ScopedLock<thr_CondVar> const held(m_PurgeSignal);
  m_StopRequested.store(true);
  m_PurgeSignal.Signal();
}

// Pools and statistics.

int cam_CacheManager::AddPools(int count, char const** names) {
  std::unique_lock<std::shared_mutex> const tables(m_TablesLock);
  int const first = m_PoolCount;
  if (count <= 0) return first;
  // Only the table of pointers is replaced. The pools themselves stay where they are, so a pointer
  // from GetPool stays valid until the manager is destroyed.
  auto** pools = new cam_Pool*[static_cast<size_t>(m_PoolCount + count)];
  std::copy(m_Pools, m_Pools + m_PoolCount, pools);
  for (int i = 0; i < count; ++i) pools[first + i] = new cam_Pool(first + i, names ? names[i] : nullptr, this);
  delete[] m_Pools;
  m_Pools = pools;
  m_PoolCount += count;
  if (m_DbFile.load(std::memory_order_acquire)) {
    for (uint32_t** array : {&m_PoolNow, &m_PoolAtMax, &m_PoolMaxSinceReset, &m_PoolMaxUsed}) {
      delete[] *array;
      *array = ZeroedArray(m_PoolCount);
    }
    m_PoolStatsCount = m_PoolCount;
  }
  return first;
}

cam_Pool* cam_CacheManager::GetPool(int id) const {
  std::shared_lock<std::shared_mutex> const tables(m_TablesLock);
  return id >= 0 && id < m_PoolCount ? m_Pools[id] : nullptr;
}

// Takes high before low, while the pool's own method takes low before high. An unknown id is
// ignored.
void cam_CacheManager::SetPoolLimit(int id, uint32_t high, uint32_t low, double factor) {
  if (cam_Pool* pool = GetPool(id)) pool->SetMemoryLimit(low, high, factor);
}

void cam_CacheManager::ZeroMaxInPools() {
  std::shared_lock<std::shared_mutex> const tables(m_TablesLock);
  for (int i = 0; i < m_PoolCount; ++i) m_Pools[i]->ResetMaxSinceReset();
}

void cam_CacheManager::SetDbFile(FILE* file) {
  // The lock order for statistics is m_TrackingMutex, then m_TablesLock, then m_MemoryMutex, here
  // as in TestMaximumPoint and MemorySummary.
  thr_ScopedLock<thr_Mutex> const tracking(m_TrackingMutex);
  std::unique_lock<std::shared_mutex> const tables(m_TablesLock);
  if (file) {
    {
      std::lock_guard<std::mutex> const held(m_MemoryMutex);
      std::fill(m_ClassNow, m_ClassNow + kClassCount, 0u);
      std::fill(m_ClassAtMax, m_ClassAtMax + kClassCount, 0u);
    }
    for (int i = 0; i < m_PoolCount; ++i) m_Pools[i]->SetDbFile(file);
    m_PurgeLists->SetDbFile(file);
    if (!m_PoolNow || m_PoolStatsCount != m_PoolCount) {
      for (uint32_t** array : {&m_PoolNow, &m_PoolAtMax, &m_PoolMaxSinceReset, &m_PoolMaxUsed}) {
        delete[] *array;
        *array = ZeroedArray(m_PoolCount);
      }
      m_PoolStatsCount = m_PoolCount;
    }
    int const lists = m_PurgeLists->NumLists();
    if (!m_ListNow || m_ListCount != lists) {
      delete[] m_ListNow;
      delete[] m_ListAtMax;
      m_ListCount = lists;
      m_ListNow = ZeroedArray(lists);
      m_ListAtMax = ZeroedArray(lists);
    }
  }
  // Stored last with release order, so that a thread that sees the file also finds the counts
  // reset and the arrays in place.
  m_DbFile.store(file, std::memory_order_release);
}

void cam_CacheManager::TestMaximumPoint() {
  if (!m_DbFile.load(std::memory_order_acquire)) return;
  thr_ScopedLock<thr_Mutex> const tracking(m_TrackingMutex);
  std::shared_lock<std::shared_mutex> const tables(m_TablesLock);
  {
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    // The first test keeps the unsigned subtraction from wrapping. With the default tolerance the
    // total must pass the last recorded maximum by more than 104,857,600 bytes before a new
    // snapshot is taken.
    if (m_Total <= m_MaxPointTotal || m_Total - m_MaxPointTotal <= m_TrackingTolerance) return;
    m_MaxPointTotal = m_Total;
    std::copy(m_ClassNow, m_ClassNow + kClassCount, m_ClassAtMax);
  }
  m_MaxPointAllocations = m_AllocationCount.load(std::memory_order_relaxed);
  // Pools added while statistics are off do not lengthen the arrays, hence the smaller of the two
  // counts.
  for (int i = 0; i < std::min(m_PoolCount, m_PoolStatsCount); ++i) m_PoolAtMax[i] = m_Pools[i]->Current();
  if (m_ListAtMax) m_PurgeLists->CopyBytes(m_ListAtMax, m_ListCount);
}

// Replaces the running class counts with sums taken from the lists themselves, which also covers
// blocks cached before statistics were on. The caller holds m_TrackingMutex and m_TablesLock
// exclusively, as the arrays are written here.
void cam_CacheManager::RefreshStatistics() {
  for (int c = 0; c < kClassCount; ++c) {
    uint32_t sum = 0;
    {
      FreeList& list = m_FreeLists[c];
      std::lock_guard<std::mutex> const held(list.m_Lock);
      for (cam_BinHeader* block = list.m_Head.m_Next; block != &list.m_Tail; block = block->m_Next) {
        sum += block->m_Size;
      }
    }
    // Taken only after the list's lock is released; nesting them this way round could deadlock
    // with Free, which takes them in the opposite order.
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    m_ClassNow[c] = sum;
  }
  if (m_ListNow) m_PurgeLists->CopyBytes(m_ListNow, m_ListCount);
  for (int i = 0; i < std::min(m_PoolCount, m_PoolStatsCount); ++i) {
    m_PoolNow[i] = m_Pools[i]->Current();
    m_PoolMaxSinceReset[i] = m_Pools[i]->MaxSinceReset();
    m_PoolMaxUsed[i] = m_Pools[i]->MaxUsed();
  }
}

// Hands out pointers to the manager's own arrays, not copies. The caller must not delete them, and
// adding pools or purge lists while statistics are on replaces them. They are null if statistics
// were never switched on, except for the class arrays, which are part of the manager.
void cam_CacheManager::MemorySummary(uint32_t& total, uint32_t& cached, int& poolCount, uint32_t*& poolNow,
                                     uint32_t*& poolAtMax, uint32_t*& poolMaxSinceReset, uint32_t*& poolMaxUsed,
                                     int& listCount, uint32_t*& listNow, uint32_t*& listAtMax, int& classCount,
                                     uint32_t*& classNow, uint32_t*& classAtMax, uint32_t& allocationsAtMax) {
  thr_ScopedLock<thr_Mutex> const tracking(m_TrackingMutex);
  std::unique_lock<std::shared_mutex> const tables(m_TablesLock);
  if (m_DbFile.load(std::memory_order_acquire)) RefreshStatistics();
  {
    std::lock_guard<std::mutex> const held(m_MemoryMutex);
    total = m_Total;
    cached = m_Cached;
  }
  poolCount = m_PoolStatsCount;
  poolNow = m_PoolNow;
  poolAtMax = m_PoolAtMax;
  poolMaxSinceReset = m_PoolMaxSinceReset;
  poolMaxUsed = m_PoolMaxUsed;
  listCount = m_ListCount;
  listNow = m_ListNow;
  listAtMax = m_ListAtMax;
  classCount = kClassCount;
  classNow = m_ClassNow;
  classAtMax = m_ClassAtMax;
  allocationsAtMax = m_MaxPointAllocations;
}
