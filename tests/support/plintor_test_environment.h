#ifndef TESTS_SUPPORT_PLINTOR_TEST_ENVIRONMENT_H
#define TESTS_SUPPORT_PLINTOR_TEST_ENVIRONMENT_H

#include <gtest/gtest.h>

#include "uti/UTI_Plintor.h"

// Starts the library before a test program's first test and stops it after
// its last. A test program that needs the library up registers it once:
//   ::testing::AddGlobalTestEnvironment(new PlintorTestEnvironment);
class PlintorTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { UTI_Plintor_initialize(m_Counter); }
  void TearDown() override { UTI_Plintor_finalize(m_Counter); }

 private:
  int m_Counter = 0;
};

#endif
