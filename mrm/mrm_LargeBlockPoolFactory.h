#ifndef MRM_MRM_LARGEBLOCKPOOLFACTORY_H
#define MRM_MRM_LARGEBLOCKPOOLFACTORY_H

#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_Label.h"
#include "typ/plintor_api.h"

class mrm_LargeBlockPool;

// Starts and shuts down the large-block pools of the memory resource
// manager. A start-up gives null when the phase is not running, the pool is
// not planned, or a pool of the label is active; a stopped pool is re-armed
// by its next start-up, with its blocks and consumption as they were.
class PLINTOR_API mrm_LargeBlockPoolFactory {
 public:
  // As the open scheduled phases plan the pool: in the running phase that
  // declares it, at the alternative the analysis selected (0 when none was).
  static mrm_LargeBlockPool* Startup(mrm_Label const& pool);
  // In a running phase with the capacity given.
  static mrm_LargeBlockPool* SpotStartup(mrm_Label const& pool, mrm_Label const& phase, mrm_Capacity const& capacity);
  // The active pool of the label; ends the process through cow_abort() when
  // there is none.
  static mrm_LargeBlockPool& GetPool(mrm_Label const& pool);
  // The pool becomes inactive; null and inactive pools are ignored.
  static void Shutdown(mrm_LargeBlockPool* pool);
};

#endif
