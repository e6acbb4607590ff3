/*
 * Forwards to the implementation object behind the manager singleton, which owns the pools it
 * returns. Startup takes the running phase, capacity and alternative from the adopted schedule's
 * plan, while SpotStartup takes phase and capacity from the caller.
 */
#include "mrm/mrm_LargeBlockPoolFactory.h"

#include "cow/cow_abort.h"
#include "mrm/impl/mrm_ManagerI.h"
#include "mrm/impl/mrm_PoolUse.h"
#include "mrm/mrm_Manager.h"

mrm_LargeBlockPool* mrm_LargeBlockPoolFactory::Startup(mrm_Label const& pool) {
  mrm_ManagerI& manager = *omi_Singleton<mrm_Manager>::Instance().m_Impl;
  mrm_Label phase;
  mrm_PoolUse const* use = manager.FindPlannedUse(pool, phase);
  // A label planned as a small-block pool is refused here; mrm_PoolFactory starts those.
  if (!use || use->m_Kind != mrm_PoolUse::kLargeBlock) return nullptr;
  int const alt = use->SelectedOrFirst();
  return manager.StartLargeBlockPool(pool, phase, use->m_Alts.At(alt), alt);
}

mrm_LargeBlockPool* mrm_LargeBlockPoolFactory::SpotStartup(mrm_Label const& pool, mrm_Label const& phase,
                                                           mrm_Capacity const& capacity) {
  // -1 marks a pool that runs no planned alternative.
  return omi_Singleton<mrm_Manager>::Instance().m_Impl->StartLargeBlockPool(pool, phase, capacity, -1);
}

mrm_LargeBlockPool& mrm_LargeBlockPoolFactory::GetPool(mrm_Label const& pool) {
  mrm_LargeBlockPool* found = omi_Singleton<mrm_Manager>::Instance().m_Impl->FindActivePool(pool);
  if (!found) cow_abort();
  return *found;
}

void mrm_LargeBlockPoolFactory::Shutdown(mrm_LargeBlockPool* pool) {
  omi_Singleton<mrm_Manager>::Instance().m_Impl->ShutdownLargeBlockPool(pool);
}
