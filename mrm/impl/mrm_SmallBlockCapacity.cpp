/*
 * Holds the stated capacity of a small-block pool, which starts limited with both bounds at zero.
 * The setters return the object itself, so calls can be chained.
 */
#include "mrm/mrm_SmallBlockCapacity.h"

mrm_SmallBlockCapacity::mrm_SmallBlockCapacity()
    : m_Unlimited(false), m_OutToClientLo(0.0), m_OutToClientHi(0.0), m_OverheadFactor(1.15), m_OverheadMin(0.0) {}

mrm_SmallBlockCapacity& mrm_SmallBlockCapacity::SetOutToClientLoHi(double const& lo, double const& hi) {
  m_OutToClientLo = lo;
  m_OutToClientHi = hi;
  return *this;
}

mrm_SmallBlockCapacity& mrm_SmallBlockCapacity::SetOverheadFactor(double const& factor) {
  m_OverheadFactor = factor + 1.0;
  return *this;
}

// Sets the flag alone; the bounds and overhead terms keep their values.
mrm_SmallBlockCapacity& mrm_SmallBlockCapacity::SetUnlimited() {
  m_Unlimited = true;
  return *this;
}

bool mrm_SmallBlockCapacity::operator==(mrm_SmallBlockCapacity const& other) const {
  return m_OutToClientLo == other.m_OutToClientLo && m_OutToClientHi == other.m_OutToClientHi &&
         m_OverheadFactor == other.m_OverheadFactor && m_OverheadMin == other.m_OverheadMin;
}
