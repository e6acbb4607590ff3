#ifndef TESTS_MRM_MANAGER_FIXTURE_H
#define TESTS_MRM_MANAGER_FIXTURE_H

#include <gtest/gtest.h>

#include "mrm/mrm_Consumption.h"
#include "mrm/mrm_Manager.h"

// Each test starts and ends with a manager running only the job phase.
class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Manager().TestReboot(); }
  void TearDown() override { Manager().TestReboot(); }

  static mrm_Manager& Manager() { return omi_Singleton<mrm_Manager>::Instance(); }
};

// A consumption record's fields in order, for comparison in one assertion.
struct ConsumptionFields {
  int blocks;
  int pinnedBlocks;
  double pinned;
  double peak;
  double type1;
  double type0;

  bool operator==(ConsumptionFields const&) const = default;
};

inline ConsumptionFields FieldsOf(mrm_Consumption const& c) {
  return {c.m_BlockCount, c.m_PinnedBlockCount, c.m_PinnedBytes, c.m_PeakPinnedBytes, c.m_Type1UnpinnedBytes,
          c.m_Type0UnpinnedBytes};
}

inline std::ostream& operator<<(std::ostream& os, ConsumptionFields const& f) {
  return os << "{blocks " << f.blocks << ", pinned blocks " << f.pinnedBlocks << ", pinned " << f.pinned << ", peak "
            << f.peak << ", type-1 " << f.type1 << ", type-0 " << f.type0 << "}";
}

#endif
