#ifndef MRM_MRM_MANAGER_H
#define MRM_MRM_MANAGER_H

#include "mrm/mrm_Consumption.h"
#include "mrm/mrm_Label.h"
#include "thr/omi_Singleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

template <class T>
class mrm_GrowArray;
class mrm_ManagerI;
class mrm_Schedule;

// The process-wide memory resource manager. The job tells it which phases
// begin and end; it follows an adopted schedule through them, so that the
// pool factories start the pools the open phases plan. It keeps every pool
// by label, the blocks of all pools with the job's consumption, and the
// label-printer table: one slot per type key, 0 to 27.
//
// It takes no lock: use it from one thread at a time.
class PLINTOR_API mrm_Manager : public omi_Singleton<mrm_Manager>, public mem_AllocationOperators {
 public:
  static int const kPrinterSlots = 28;

  // Stores the printer in the type key's slot, replacing what was there; a
  // key without a slot is ignored.
  void RegisterLabelPrinter(short const& typeKey, mrm_LabelPrinter const& printer);
  // The printer in the type key's slot, or null (also for a key without one).
  mrm_LabelPrinter GetPrinterPtr(short const& typeKey) const;

  // Enters the phase the adopted schedule expects next, and plans its pools;
  // anything else, or no schedule, changes nothing. A step enters the next
  // top-level phase whatever its number.
  void BeginPhase(mrm_Label const& label);
  // A phase outside the schedule.
  void SpotBeginPhase(mrm_Label const& label);
  // Ends a running phase; a scheduled one only when it is the innermost
  // scheduled phase. Its pools keep running.
  void EndPhase(mrm_Label const& label);
  // Takes over the schedule's plan; the handle no longer deletes it. A plan
  // adopted before is deleted, its plans dropped, and the phases running
  // through it end as spot phases do. A handle whose plan was adopted
  // already is ignored.
  void Adopt(mrm_Schedule& schedule);
  // The blocks of all pools.
  mrm_Consumption ConstGetJobConsumption() const;

  // Starts over with only the job phase running: pools, blocks and their
  // memory, the schedule and the phases are dropped.
  void TestReboot();
  // The schedule is followed again from its first step.
  void TestResetSchedule();

 private:
  friend class mrm_LargeBlockPoolFactory;
  friend class mrm_PoolFactory;
  friend class omi_Singleton<mrm_Manager>;
  friend class omi_SingletonBase<mrm_Manager>;
  mrm_Manager();
  ~mrm_Manager();
  mrm_Manager(mrm_Manager const&) = delete;
  mrm_Manager& operator=(mrm_Manager const&) = delete;

  mrm_ManagerI* m_Impl;
  mrm_GrowArray<mrm_LabelPrinter>* m_Printers;
};

extern template class omi_SingletonBase<mrm_Manager>;
extern template class omi_Singleton<mrm_Manager>;

#endif
