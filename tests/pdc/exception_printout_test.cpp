#include <gtest/gtest.h>

#include <string>

#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_WriteVisitor.h"
#include "nex/nex_TextException.h"
#include "pdc/pdc_PPerrMementoWrite.h"
#include "pnt/pnt_capture.h"

namespace {

// A caught exception printed the way a host prints it: a root visitor over
// a new writer for its class, in the registrar of the exception classes.
TEST(ExceptionPrintout, TextExceptionShowsItsClassBasePartAndText) {
  pnt_Capture capture(78, 2);
  try {
    nex_TextException(atr_String("disk full")).Throw("utl/impl/utl_File.cpp", 42);
  } catch (nex_Exception const& e) {
    cls_ClassRegistrar const& registrar = cls_MetadataRegistrar::Instance().GetRegistrar(2);
    cls_WriteVisitor root(new pdc_PPerrMementoWrite(registrar, e.DynTypeId(), &capture.m_Printer));
    e.DBWrite(root);
  }
  EXPECT_EQ(capture.Take(),
            "\n"
            "<< CLASS NAME: nex_TextException\n"
            "  m_FromFile: utl/impl/utl_File.cpp\n"
            "  m_FromLine: 42\n"
            "  m_Value: disk full\n"
            ">>\n");
}

// A null printer selects the debug printer on stderr.
TEST(ExceptionPrintout, NullPrinterPrintsOnTheDebugPrinter) {
  cls_ClassRegistrar const& registrar = cls_MetadataRegistrar::Instance().GetRegistrar(2);
  nex_TextException e(atr_String("to stderr"));
  ::testing::internal::CaptureStderr();
  {
    cls_WriteVisitor root(new pdc_PPerrMementoWrite(registrar, e.DynTypeId(), nullptr));
    e.DBWrite(root);
  }
  std::string const err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("<< CLASS NAME: nex_TextException\n"), std::string::npos) << err;
  EXPECT_NE(err.find("  m_Value: to stderr\n>>\n"), std::string::npos) << err;
}

}  // namespace
