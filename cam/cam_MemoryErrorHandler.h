#ifndef CAM_CAM_MEMORYERRORHANDLER_H
#define CAM_CAM_MEMORYERRORHANDLER_H

#include "typ/plintor_api.h"

// Called by the cache manager when an allocation cannot be served. The base
// class writes its advice to the standard error stream; the allocation then
// answers null.
class PLINTOR_API cam_MemoryErrorHandler {
 public:
  virtual ~cam_MemoryErrorHandler();
  virtual void OutOfMemory();
};

#endif
