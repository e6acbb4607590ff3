#ifndef MRM_MRM_TOLARGECAPACITY_H
#define MRM_MRM_TOLARGECAPACITY_H

#include "typ/plintor_api.h"

class mrm_Capacity;
class mrm_SmallBlockCapacity;

// The large-block capacity a small-block pool needs: unlimited stays
// unlimited (bounds 0); otherwise lo is the out-to-client lo and hi the
// out-to-client hi plus the overhead (factor times hi, at least the minimum),
// each truncated toward zero and rounded up to whole 64 KiB blocks. The
// arithmetic is 64-bit, so needs of 2 GiB and more convert too; NaN gives 0.
PLINTOR_API mrm_Capacity mrm_ToLargeCapacity(mrm_SmallBlockCapacity const& capacity);

#endif
