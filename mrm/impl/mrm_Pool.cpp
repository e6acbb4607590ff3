/*
 * Serves small blocks from mem_Malloc while charging them to the large-block provider. Alloc puts
 * a header before each block and, if the provider's pinned bytes fall short of Need, asks the
 * store to extend the accounting block. Free lowers the counts from the header but gives nothing
 * back to the store.
 */
#include "mrm/mrm_Pool.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "mrm/impl/mrm_BlockRounding.h"
#include "mrm/impl/mrm_BlockStore.h"
#include "vessik/mem_Alloc.h"

namespace {

// Keeps each allocation 16-aligned, as the allocator's own results are.
struct Header {
  int64_t m_Size;
  uint64_t m_Generation;
};
size_t const kHeaderBytes = 16;
static_assert(sizeof(Header) == kHeaderBytes);

}  // namespace

mrm_Pool::mrm_Pool(mrm_LargeBlockPool& provider, mrm_SmallBlockCapacity const& capacity)
    : m_Provider(&provider), m_Capacity(capacity), m_AccountingBlock(0), m_Generation(0) {}

mrm_Label const& mrm_Pool::ConstGetLabel() const { return m_Provider->ConstGetLabel(); }

int64_t mrm_Pool::Need() const {
  // With 1000 bytes out, a factor of 1.5 and a minimum of 2000, the need is 1500, raised to 2000
  // and then rounded up to whole blocks.
  double need = m_Consumption.m_BytesOutToClient * m_Capacity.m_OverheadFactor;
  if (need < m_Capacity.m_OverheadMin) need = m_Capacity.m_OverheadMin;
  return mrm_RoundUpToBlock(mrm_TruncateBytes(need));
}

void* mrm_Pool::Alloc(long long n) {
  // The upper bound keeps the sum with the header size from wrapping around.
  if (n < 0 || uint64_t(n) > SIZE_MAX - kHeaderBytes) return nullptr;
  char* block = static_cast<char*>(mem_Malloc(size_t(n) + kHeaderBytes));
  if (!block) return nullptr;
  ++m_Consumption.m_AllocationCount;
  // Counted before Need runs, so that the need covers this block; a failed Extend takes it back.
  m_Consumption.m_BytesOutToClient += double(n);
  int64_t const need = Need();
  double const pinned = m_Provider->m_Consumption.m_PinnedBytes;
  if (pinned < double(need)) {
    try {
      m_Provider->m_Store->Extend(need - int64_t(pinned), *m_Provider, m_AccountingBlock);
    } catch (std::bad_alloc const&) {
      --m_Consumption.m_AllocationCount;
      m_Consumption.m_BytesOutToClient -= double(n);
      mem_Free(block);
      return nullptr;
    }
  }
  Header* header = reinterpret_cast<Header*>(block);
  header->m_Size = n;
  header->m_Generation = m_Generation;
  return block + kHeaderBytes;
}

void mrm_Pool::Free(void* p) {
  if (!p) return;
  char* block = static_cast<char*>(p) - kHeaderBytes;
  Header const* header = reinterpret_cast<Header const*>(block);
  // The reset at a restart already dropped older blocks from the counts, so subtracting them again
  // would push the counts too low.
  if (header->m_Generation == m_Generation) {
    --m_Consumption.m_AllocationCount;
    m_Consumption.m_BytesOutToClient -= double(header->m_Size);
  }
  mem_Free(block);
}

mrm_SmallBlockCapacity mrm_GetCapacity(mrm_Pool const& pool) { return pool.m_Capacity; }

mrm_SmallBlockConsumption mrm_GetConsumption(mrm_Pool const& pool) { return pool.m_Consumption; }
