#ifndef MRM_MRM_POOLFACTORY_H
#define MRM_MRM_POOLFACTORY_H

#include "mrm/mrm_Label.h"
#include "mrm/mrm_SmallBlockCapacity.h"
#include "typ/plintor_api.h"

class mrm_Pool;

// Starts and shuts down the small-block pools of the memory resource
// manager, each with its provider, the large-block pool of the same label.
// A start-up gives null where mrm_LargeBlockPoolFactory's would; a stopped
// pool is re-armed with zero consumption.
class PLINTOR_API mrm_PoolFactory {
 public:
  // As the open scheduled phases plan the pool (a small-block pool use).
  static mrm_Pool* Startup(mrm_Label const& pool);
  // In a running phase; the provider's capacity is the conversion of the
  // capacity given.
  static mrm_Pool* SpotStartup(mrm_Label const& pool, mrm_Label const& phase, mrm_SmallBlockCapacity const& capacity);
  // The small-block pool of the active large-block pool of the label, or null.
  static mrm_Pool* GetPool(mrm_Label const& pool);
  // Drops the accounting block and shuts the provider down; allocations still
  // out stay valid. Null is ignored.
  static void Shutdown(mrm_Pool* pool);
};

#endif
