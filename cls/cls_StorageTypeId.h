#ifndef CLS_CLS_STORAGETYPEID_H
#define CLS_CLS_STORAGETYPEID_H

#include <cstdint>

#include "typ/plintor_api.h"

// Source of process-wide storage type ids for the storage back end's types.
class PLINTOR_API cls_StorageTypeId {
 protected:
  // The next id: 1 on the first call, then 2, 3, ... Safe from any thread:
  // concurrent callers get distinct ids.
  static int32_t AllocateId();
};

#endif
