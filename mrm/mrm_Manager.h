#ifndef MRM_MRM_MANAGER_H
#define MRM_MRM_MANAGER_H

#include "mrm/mrm_Label.h"
#include "thr/omi_Singleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

template <class T>
class mrm_GrowArray;

// The process-wide memory resource manager, used from one thread at a time.
// It holds the label-printer table: one slot per type key, 0 to 27.
class PLINTOR_API mrm_Manager : public omi_Singleton<mrm_Manager>, public mem_AllocationOperators {
 public:
  static int const kPrinterSlots = 28;

  // Stores the printer in the type key's slot, replacing what was there; a
  // key without a slot is ignored.
  void RegisterLabelPrinter(short const& typeKey, mrm_LabelPrinter const& printer);
  // The printer in the type key's slot, or null (also for a key without one).
  mrm_LabelPrinter GetPrinterPtr(short const& typeKey) const;

 private:
  friend class omi_Singleton<mrm_Manager>;
  friend class omi_SingletonBase<mrm_Manager>;
  mrm_Manager();
  ~mrm_Manager();
  mrm_Manager(mrm_Manager const&) = delete;
  mrm_Manager& operator=(mrm_Manager const&) = delete;

  mrm_GrowArray<mrm_LabelPrinter>* m_Printers;
};

extern template class omi_SingletonBase<mrm_Manager>;
extern template class omi_Singleton<mrm_Manager>;

#endif
