#ifndef MRM_MRM_SMALLBLOCKCONSUMPTION_H
#define MRM_MRM_SMALLBLOCKCONSUMPTION_H

#include <cstdint>

#include "typ/plintor_api.h"

// What a small-block pool has handed out to its clients.
class PLINTOR_API mrm_SmallBlockConsumption {
 public:
  // Zero.
  mrm_SmallBlockConsumption();

  void Reset() {
    m_BytesOutToClient = 0.0;
    m_AllocationCount = 0;
  }
  bool IsZero() const { return m_BytesOutToClient == 0.0 && m_AllocationCount == 0; }

  double m_BytesOutToClient;
  int32_t m_AllocationCount;
};

#endif
