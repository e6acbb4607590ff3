/*
 * Starts, finds and shuts down small-block pools through the manager singleton's implementation.
 * Each one sits on a large-block provider of the same label, so both starts supply two capacities:
 * Startup reads both from the plan, and SpotStartup converts the caller's with
 * mrm_ToLargeCapacity.
 */
#include "mrm/mrm_PoolFactory.h"

#include "mrm/impl/mrm_ManagerI.h"
#include "mrm/impl/mrm_PoolUse.h"
#include "mrm/mrm_LargeBlockPool.h"
#include "mrm/mrm_Manager.h"
#include "mrm/mrm_ToLargeCapacity.h"

mrm_Pool* mrm_PoolFactory::Startup(mrm_Label const& pool) {
  mrm_ManagerI& manager = *omi_Singleton<mrm_Manager>::Instance().m_Impl;
  mrm_Label phase;
  mrm_PoolUse const* use = manager.FindPlannedUse(pool, phase);
  if (!use || use->m_Kind != mrm_PoolUse::kSmallBlock) return nullptr;
  int const alt = use->SelectedOrFirst();
  // The two capacity arrays run in parallel, so one index picks the stated capacity and its
  // conversion.
  return manager.StartPool(pool, phase, use->m_SmallBlockAlts.At(alt), use->m_Alts.At(alt), alt);
}

mrm_Pool* mrm_PoolFactory::SpotStartup(mrm_Label const& pool, mrm_Label const& phase,
                                       mrm_SmallBlockCapacity const& capacity) {
  return omi_Singleton<mrm_Manager>::Instance().m_Impl->StartPool(pool, phase, capacity, mrm_ToLargeCapacity(capacity),
                                                                 -1);
}

mrm_Pool* mrm_PoolFactory::GetPool(mrm_Label const& pool) {
  mrm_LargeBlockPool* provider = omi_Singleton<mrm_Manager>::Instance().m_Impl->FindActivePool(pool);
  return provider ? provider->m_SmallBlockPool : nullptr;
}

void mrm_PoolFactory::Shutdown(mrm_Pool* pool) { omi_Singleton<mrm_Manager>::Instance().m_Impl->ShutdownPool(pool); }
