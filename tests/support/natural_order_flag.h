#ifndef TESTS_SUPPORT_NATURAL_ORDER_FLAG_H
#define TESTS_SUPPORT_NATURAL_ORDER_FLAG_H

#include "vessik/atr_NaturalOrder.h"

// Sets the process-wide natural-order flag for a scope and restores the
// value it had.
class NaturalOrderFlag {
 public:
  explicit NaturalOrderFlag(int on) : m_Before(atr_getNaturalOrder()) { atr_setNaturalOrder(on); }
  ~NaturalOrderFlag() { atr_setNaturalOrder(m_Before); }
  NaturalOrderFlag(NaturalOrderFlag const&) = delete;
  NaturalOrderFlag& operator=(NaturalOrderFlag const&) = delete;

 private:
  int m_Before;
};

#endif
