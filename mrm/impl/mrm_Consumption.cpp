/*
 * Starts, compares and adds up usage counts, with the peak of pinned bytes left out of comparison
 * and sum.
 */
#include "mrm/mrm_Consumption.h"

mrm_Consumption::mrm_Consumption()
    : m_BlockCount(0),
      m_PinnedBlockCount(0),
      m_PinnedBytes(0.0),
      m_PeakPinnedBytes(0.0),
      m_Type1UnpinnedBytes(0.0),
      m_Type0UnpinnedBytes(0.0) {}

// A record whose blocks are all gone counts as zero even when its peak is not.
bool mrm_Consumption::IsZero() const { return *this == mrm_Consumption(); }

bool mrm_Consumption::operator==(mrm_Consumption const& other) const {
  return m_BlockCount == other.m_BlockCount && m_PinnedBlockCount == other.m_PinnedBlockCount &&
         m_PinnedBytes == other.m_PinnedBytes && m_Type1UnpinnedBytes == other.m_Type1UnpinnedBytes &&
         m_Type0UnpinnedBytes == other.m_Type0UnpinnedBytes;
}

// The peak of the sum stays 0, since two peaks may have been reached at different times and do not
// add up.
mrm_Consumption mrm_Consumption::operator+(mrm_Consumption const& other) const {
  mrm_Consumption sum;
  sum.m_BlockCount = m_BlockCount + other.m_BlockCount;
  sum.m_PinnedBlockCount = m_PinnedBlockCount + other.m_PinnedBlockCount;
  sum.m_PinnedBytes = m_PinnedBytes + other.m_PinnedBytes;
  sum.m_Type1UnpinnedBytes = m_Type1UnpinnedBytes + other.m_Type1UnpinnedBytes;
  sum.m_Type0UnpinnedBytes = m_Type0UnpinnedBytes + other.m_Type0UnpinnedBytes;
  return sum;
}
