#ifndef CLS_CLS_EXTQUANT_H
#define CLS_CLS_EXTQUANT_H

#include <cstdint>

#include "cow/cow_Btree.h"
#include "cow/cow_String.h"
#include "thr/thr_ThreadSingleton.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"

// Per-thread table of extent quanta: sizes by name that a host may override
// through the environment. While "EXTENT_QUANTUM_OVERRIDE" is not set (as
// seen by a thread's first question) every quantum is its default. While it
// is set, each name is read once per thread from the variable of that name:
// a leading decimal number from 1 to 2147483647 is taken, anything else
// gives the default. The activation and each value are reported once per
// thread on the standard output. Later changes of the environment do not
// show on a thread that has already asked.
class PLINTOR_API cls_ExtQuant : public thr_ThreadSingleton<cls_ExtQuant>, public mem_AllocationOperators {
 public:
  // The quantum of that name on the calling thread.
  static int32_t ExtentQuantum(cow_String const& name, int32_t defaultValue);

  static int32_t ExtentQuantumConstTiny();    // "EXTENT_QUANTUM_TINY", 4
  static int32_t ExtentQuantumConstSmall();   // "EXTENT_QUANTUM_SMALL", 512
  static int32_t ExtentQuantumConstMedium();  // "EXTENT_QUANTUM_MEDIUM", 1024
  static int32_t ExtentQuantumConstLarge();   // "EXTENT_QUANTUM_LARGE", 2048
  static int32_t ExtentQuantumConstHuge();    // "EXTENT_QUANTUM_HUGE", 4096

 private:
  friend class thr_ThreadSingleton<cls_ExtQuant>;
  friend class thr_ThreadSingletonBase<cls_ExtQuant>;

  enum State : int32_t { e_Off = 0, e_On = 1, e_NotLookedAt = 2 };

  cls_ExtQuant();
  ~cls_ExtQuant();

  int32_t Lookup(cow_String const& name, int32_t defaultValue);

  int32_t m_State;
  cow_Btree<cow_String, int> m_Cache;
};

extern template class thr_ThreadSingletonBase<cls_ExtQuant>;
extern template class thr_ThreadSingleton<cls_ExtQuant>;

#endif
