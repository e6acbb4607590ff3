#ifndef CAM_CAM_ALLOCATIONHOLDER_H
#define CAM_CAM_ALLOCATIONHOLDER_H

#include <cstdint>
#include <cstdio>

#include "thr/thr_GlobalSingleton.h"
#include "typ/plintor_api.h"

// A process-wide table of live allocation sizes by allocation id, for
// memory debugging. Takes no lock: callers serialise.
class PLINTOR_API cam_AllocationHolder : public thr_GlobalSingleton<cam_AllocationHolder> {
 public:
  // Grows the table 100 slots at a time until id fits.
  void Alloc(uint32_t id, uint32_t size);
  // Writes a line when size is not the stored one; the slot becomes free.
  void Free(uint32_t id, uint32_t size);
  // Prints the used slots and their total to the summary file, if set.
  void Summary();
  void SetSummaryFile(FILE* file) { m_SummaryFile = file; }

 private:
  friend class thr_GlobalSingleton<cam_AllocationHolder>;
  friend class thr_GlobalSingletonBase<cam_AllocationHolder>;
  cam_AllocationHolder();
  ~cam_AllocationHolder();

  // All bits set: a free slot.
  uint32_t* m_Sizes;
  uint32_t m_Capacity;
  FILE* m_SummaryFile;
};

extern template class thr_GlobalSingletonBase<cam_AllocationHolder>;
extern template class thr_GlobalSingleton<cam_AllocationHolder>;

#endif
