#ifndef MRM_MRM_CAPACITY_H
#define MRM_MRM_CAPACITY_H

#include <cstdint>

#include "typ/plintor_api.h"

// The capacity of a large-block pool or of a phase, in bytes: lower and
// upper bounds, or no limit. Setters return the capacity for chaining.
class PLINTOR_API mrm_Capacity {
 public:
  // Limited, both bounds 0.
  mrm_Capacity() : m_Unlimited(0), m_Lo(0.0), m_Hi(0.0) {}

  mrm_Capacity& SetUnlimited();
  mrm_Capacity& SetLoHi(double const& lo, double const& hi);
  // lo = value / (1 + tolerance), hi = (1 + tolerance) * value.
  mrm_Capacity& SetNominal(double const& value, double const& tolerance) {
    m_Lo = value / (1.0 + tolerance);
    m_Hi = (1.0 + tolerance) * value;
    return *this;
  }
  void SetZero() {
    m_Lo = 0.0;
    m_Hi = 0.0;
  }
  // hi becomes the other's hi when that is greater.
  void RaiseHi(mrm_Capacity const& other) {
    if (other.m_Hi > m_Hi) m_Hi = other.m_Hi;
  }
  void AddHi(mrm_Capacity const& other) { m_Hi += other.m_Hi; }

  bool ConstGetUnlimited() const { return m_Unlimited != 0; }
  double ConstGetLo() const { return m_Lo; }
  double ConstGetHi() const { return m_Hi; }

  // Equal flags and equal bounds.
  bool operator==(mrm_Capacity const& other) const;
  bool operator!=(mrm_Capacity const& other) const { return !(*this == other); }

 private:
  int32_t m_Unlimited;
  double m_Lo;
  double m_Hi;
};

#endif
