/*
 * Sets and compares capacities; equality takes any nonzero unlimited flag as the same, yet still
 * compares the bounds of unlimited ones.
 */
#include "mrm/mrm_Capacity.h"

mrm_Capacity& mrm_Capacity::SetUnlimited() {
  m_Unlimited = 1;
  return *this;
}

mrm_Capacity& mrm_Capacity::SetLoHi(double const& lo, double const& hi) {
  m_Lo = lo;
  m_Hi = hi;
  return *this;
}

bool mrm_Capacity::operator==(mrm_Capacity const& other) const {
  return (m_Unlimited != 0) == (other.m_Unlimited != 0) && m_Lo == other.m_Lo && m_Hi == other.m_Hi;
}
