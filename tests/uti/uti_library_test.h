#ifndef TESTS_UTI_UTI_LIBRARY_TEST_H
#define TESTS_UTI_UTI_LIBRARY_TEST_H

#include <gtest/gtest.h>

#include "uti/UTI_Plintor.h"

// A fixture whose test suite runs with the library started. test_uti also
// checks the start-up itself, which wants the library down between suites,
// so the library is not up for the whole program.
class UtiLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UTI_Plintor_initialize(s_Counter); }
  static void TearDownTestSuite() { UTI_Plintor_finalize(s_Counter); }

 private:
  static inline int s_Counter = 0;
};

#endif
