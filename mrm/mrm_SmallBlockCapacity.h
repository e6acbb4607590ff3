#ifndef MRM_MRM_SMALLBLOCKCAPACITY_H
#define MRM_MRM_SMALLBLOCKCAPACITY_H

#include "mrm/mrm_Capacity.h"
#include "mrm/mrm_ToLargeCapacity.h"
#include "typ/plintor_api.h"

// The capacity of a small-block pool: the bytes it hands out to its clients,
// plus its own overhead, a factor of those bytes but at least a minimum.
// Setters return the capacity for chaining.
class PLINTOR_API mrm_SmallBlockCapacity {
 public:
  // Limited, both bounds 0, an overhead factor of 0.15 and no minimum.
  mrm_SmallBlockCapacity();

  mrm_SmallBlockCapacity& SetOutToClientLoHi(double const& lo, double const& hi);
  mrm_SmallBlockCapacity& SetOverheadFactor(double const& factor);
  mrm_SmallBlockCapacity& SetUnlimited();
  mrm_SmallBlockCapacity& SetOverheadMin(double const& minimum) {
    m_OverheadMin = minimum;
    return *this;
  }
  // The two bounds as mrm_Capacity::SetNominal sets them.
  mrm_SmallBlockCapacity& SetOutToClientNominal(double const& value, double const& tolerance) {
    m_OutToClientLo = value / (1.0 + tolerance);
    m_OutToClientHi = (1.0 + tolerance) * value;
    return *this;
  }

  bool ConstGetUnlimited() const { return m_Unlimited; }
  double ConstGetOutToClientLo() const { return m_OutToClientLo; }
  double ConstGetOutToClientHi() const { return m_OutToClientHi; }
  // The factor as it was set.
  double ConstGetOverheadFactor() const { return m_OverheadFactor - 1.0; }
  double ConstGetOverheadMin() const { return m_OverheadMin; }

  // The four numbers are equal; the flag is not compared.
  bool operator==(mrm_SmallBlockCapacity const& other) const;
  bool operator!=(mrm_SmallBlockCapacity const& other) const { return !(*this == other); }

 private:
  friend class mrm_Pool;
  friend mrm_Capacity mrm_ToLargeCapacity(mrm_SmallBlockCapacity const& capacity);

  bool m_Unlimited;
  double m_OutToClientLo;
  double m_OutToClientHi;
  // 1 plus the factor set.
  double m_OverheadFactor;
  double m_OverheadMin;
};

#endif
