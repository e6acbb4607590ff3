#ifndef CAM_CAM_SIMPLETBALLOCATOR_H
#define CAM_CAM_SIMPLETBALLOCATOR_H

#include <cstdint>

#include "cam/cam_TBHeader.h"
#include "typ/plintor_api.h"

class cam_Pool;

// Serves small allocations from large arenas: the classic first-fit
// allocator over a circular, address-ordered free list, merging neighbouring
// free blocks. In fixed-size mode every small request takes the fixed unit
// count (or more, when it needs more) and free blocks are never merged.
// Requests whose block would pass 4,095 bytes go straight to the source.
// Arenas come from the pool, or the core allocator without one. Not
// thread-safe.
class PLINTOR_API cam_SimpleTBAllocator {
 public:
  cam_SimpleTBAllocator(bool fixedSize, uint32_t fixedUnits, uint32_t minimumArenaUnits, cam_Pool* pool)
      : m_Free(nullptr), m_Base(), m_Arenas(nullptr), m_FixedSize(fixedSize), m_FixedUnits(fixedUnits),
        m_MinimumArenaUnits(minimumArenaUnits), m_Pool(pool) {}
  // Returns the arenas; large blocks still out are not touched.
  ~cam_SimpleTBAllocator();
  cam_SimpleTBAllocator(cam_SimpleTBAllocator const&) = delete;
  cam_SimpleTBAllocator& operator=(cam_SimpleTBAllocator const&) = delete;

  // Null when no memory can be had.
  void* Alloc(uint32_t n);
  void Free(void* p);

 private:
  void* Take(uint64_t bytes);
  void Give(void* p);
  // Adds an arena of at least units; the new free pointer, or null.
  cam_TBHeader* AddArena(uint32_t units);
  void Free0(cam_TBHeader* block);

  cam_TBHeader* m_Free;
  cam_TBHeader m_Base;
  // Singly linked through each arena's first word.
  void* m_Arenas;
  bool m_FixedSize;
  uint32_t m_FixedUnits;
  uint32_t m_MinimumArenaUnits;
  cam_Pool* m_Pool;
};

#endif
