#include <gtest/gtest.h>

#include "uti/UTI_Plintor.h"

namespace {

// Regular expressions need the library up: the exception classes raised on a
// bad pattern and the main thread's compile cache.
class PlintorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { UTI_Plintor_initialize(m_Counter); }
  void TearDown() override { UTI_Plintor_finalize(m_Counter); }

 private:
  int m_Counter = 0;
};

::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(new PlintorEnvironment);

}  // namespace
