#ifndef MRM_MRM_CONSUMPTION_H
#define MRM_MRM_CONSUMPTION_H

#include <cstdint>

#include "typ/plintor_api.h"

// What a large-block pool, or all pools together, use at present. A plain
// record of ten 32-bit words; the block store moves its fields.
class PLINTOR_API mrm_Consumption {
 public:
  // All zero.
  mrm_Consumption();

  // Every field but the peak is zero.
  bool IsZero() const;
  // Every field but the peak is equal.
  bool operator==(mrm_Consumption const& other) const;
  bool operator!=(mrm_Consumption const& other) const { return !(*this == other); }
  // Field by field sums, with a peak of 0.
  mrm_Consumption operator+(mrm_Consumption const& other) const;

  int32_t m_BlockCount;            // blocks declared and not yet released
  int32_t m_PinnedBlockCount;      // blocks pinned at present
  double m_PinnedBytes;            // sizes of the pinned blocks
  double m_PeakPinnedBytes;        // the most the pinned bytes have reached
  double m_Type1UnpinnedBytes;     // allocated blocks unpinned with release type 1
  double m_Type0UnpinnedBytes;     // allocated blocks unpinned with release type 0
};

#endif
