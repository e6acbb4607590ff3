/*
 * Serves small requests from arenas cut into blocks of whole units, and passes larger ones
 * straight to the pool or mem_Malloc. Free blocks form a ring sorted by address that includes
 * m_Base; Alloc searches it from m_Free, and Free0 puts blocks back and merges neighbours. The
 * header's m_Next tells Free where a block came from: null goes to Give, anything else to the
 * ring.
 */
#include "cam/cam_SimpleTBAllocator.h"

#include <algorithm>
#include <cstring>

#include "cam/cam_Pool.h"
#include "vessik/mem_Alloc.h"

namespace {

// Past this many bytes with the header a request goes straight through.
uint64_t const kLargestSmall = 4095;

uintptr_t Address(cam_TBHeader const* header) { return reinterpret_cast<uintptr_t>(header); }

// The address just past block.
uintptr_t End(cam_TBHeader const* block) { return Address(block) + uint64_t{block->m_Size} * kTBUnit; }

}  // namespace

cam_SimpleTBAllocator::~cam_SimpleTBAllocator() {
  while (m_Arenas) {
    void* next = *static_cast<void**>(m_Arenas);
    Give(m_Arenas);
    m_Arenas = next;
  }
}

void* cam_SimpleTBAllocator::Take(uint64_t bytes) {
  if (bytes > UINT32_MAX) return nullptr;
  return m_Pool ? m_Pool->Alloc(static_cast<uint32_t>(bytes)) : mem_Malloc(bytes);
}

void cam_SimpleTBAllocator::Give(void* p) {
  if (m_Pool) {
    m_Pool->Free(p);
  } else {
    mem_Free(p);
  }
}

void* cam_SimpleTBAllocator::Alloc(uint32_t n) {
  uint64_t const withHeader = uint64_t{n} + kTBUnit;
  if (withHeader > kLargestSmall) {
    auto* block = static_cast<cam_TBHeader*>(Take(withHeader));
    if (!block) return nullptr;
    *block = cam_TBHeader();
    return block + 1;
  }
  // Rounded up to whole units: if kTBUnit were 16, n = 20 would need (36 + 15) / 16 = 3.
  uint32_t units = static_cast<uint32_t>((withHeader + kTBUnit - 1) / kTBUnit);
  if (m_FixedSize) units = std::max(units, m_FixedUnits);
  if (!m_Free) {
    m_Base.m_Next = &m_Base;
    // With size 0 no request can take m_Base, so the ring is never empty.
    m_Base.m_Size = 0;
    m_Free = &m_Base;
  }
  cam_TBHeader* previous = m_Free;
  for (cam_TBHeader* block = previous->m_Next;; previous = block, block = block->m_Next) {
    if (block->m_Size >= units) {
      if (block->m_Size == units) {
        previous->m_Next = block->m_Next;
      } else {
        // The far end is handed out so the ring's links stay as they are: 3 units from a block of
        // 10 leave 7 and return the block at + 7.
        block->m_Size -= units;
        block += block->m_Size;
        block->m_Size = units;
      }
      m_Free = previous;
      block->m_Next = block;
      return block + 1;
    }
    if (block == m_Free) {
      // AddArena returns m_Free, which now precedes the new block, so the loop's step reaches that
      // block next.
      block = AddArena(units);
      if (!block) return nullptr;
    }
  }
}

cam_TBHeader* cam_SimpleTBAllocator::AddArena(uint32_t units) {
  units = std::max(units, m_MinimumArenaUnits);
  // The extra leading unit holds the link to the previous arena, which the destructor follows.
  void* arena = Take(uint64_t{units} * kTBUnit + kTBUnit);
  if (!arena) return nullptr;
  *static_cast<void**>(arena) = m_Arenas;
  m_Arenas = arena;
  auto* block = static_cast<cam_TBHeader*>(arena) + 1;
  block->m_Next = nullptr;
  block->m_Size = units;
  Free0(block);
  return m_Free;
}

void cam_SimpleTBAllocator::Free(void* p) {
  if (!p) return;
  cam_TBHeader* block = static_cast<cam_TBHeader*>(p) - 1;
  if (block->m_Next) {
    Free0(block);
  } else {
    Give(block);
  }
}

void cam_SimpleTBAllocator::Free0(cam_TBHeader* block) {
  uintptr_t const at = Address(block);
  cam_TBHeader* p = m_Free;
  for (; !(at > Address(p) && at < Address(p->m_Next)); p = p->m_Next) {
    // p is the highest block, and the new one lies beyond it at either end.
    if (Address(p) >= Address(p->m_Next) && (at > Address(p) || at < Address(p->m_Next))) break;
  }
  cam_TBHeader* after = p->m_Next;
  if (!m_FixedSize && after != &m_Base && End(block) == Address(after)) {
    block->m_Size += after->m_Size;
    block->m_Next = after->m_Next;
  } else {
    block->m_Next = after;
  }
  // With 4 free units just before and 5 just after, a block of 3 ends up in one block of 12.
  if (!m_FixedSize && p != &m_Base && End(p) == at) {
    p->m_Size += block->m_Size;
    p->m_Next = block->m_Next;
  } else {
    p->m_Next = block;
  }
  m_Free = p;
}
