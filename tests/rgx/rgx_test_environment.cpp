#include <gtest/gtest.h>

#include "uti/UTI_Plintor.h"

namespace {

// The library (with the main thread's compile cache) is up for every test.
class PlintorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { UTI_Plintor_initialize(m_Counter); }
  void TearDown() override { UTI_Plintor_finalize(m_Counter); }

 private:
  int m_Counter = 0;
};

::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new PlintorEnvironment);

}  // namespace
