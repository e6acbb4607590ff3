#ifndef TESTS_UTI_REPORT_FIXTURE_H
#define TESTS_UTI_REPORT_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "stream_text.h"
#include "uti/UTI_Plintor.h"
#include "vessik/aio_ostrstream.h"

// A memory stream for a report, with the library up for the length of one
// test (the start-up tests of this program need it down between tests).
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override { UTI_Plintor_initialize(m_Counter); }
  void TearDown() override { UTI_Plintor_finalize(m_Counter); }

  std::string Take() { return plintor_TakeStreamText(m_Stream); }

  aio_ostrstream m_Stream;

 private:
  int m_Counter = 0;
};

#endif
