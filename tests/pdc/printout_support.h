#ifndef TESTS_PDC_PRINTOUT_SUPPORT_H
#define TESTS_PDC_PRINTOUT_SUPPORT_H

// A registrar of small classes and a printer of width 78 and indent 2 over
// a memory stream, for printouts of objects written through the visitors.

#include <functional>
#include <string>

#include "cls/cls_ClassRegistrar.h"
#include "cls/cls_Uid.h"
#include "cls/cls_WriteCollection.h"
#include "cls/cls_WriteVisitor.h"
#include "pdc/pdc_PPerrMementoWrite.h"
#include "pnt/pnt_capture.h"

constexpr unsigned kSampleId = 0x7101;
constexpr unsigned kUserDataId = 0x7102;
constexpr unsigned kUserDataLikeId = 0x7103;
constexpr unsigned kBaseId = 0x7104;
constexpr unsigned kDerivedId = 0x7105;
constexpr unsigned kUnregisteredId = 0x71ff;

// Writes the fields n = 5 and s = "ab", as the DBWrite of a class with
// those two fields does.
inline void printout_WriteSample(cls_WriteVisitor const& v, unsigned classId) {
  if (!v.StartWrite(classId, cls_Uid())) return;
  v.Write(cls_FieldHandle("n", -1), 5);
  v.Write(cls_FieldHandle("s", -1), cow_String("ab"));
}

class PrintoutTest : public ::testing::Test {
 protected:
  PrintoutTest() : m_Capture(78, 2) {
    m_Registrar.CreateClassMD("test_Sample", kSampleId, 1, nullptr, 1);
    m_Registrar.CreateClassMD("bas_UserData", kUserDataId, 1, nullptr, kBaseId);
    m_Registrar.CreateClassMD("bas_UserDataX", kUserDataLikeId, 1, nullptr, 1);
    m_Registrar.CreateClassMD("test_Base", kBaseId, 1, nullptr, 1);
    m_Registrar.CreateClassMD("test_Derived", kDerivedId, 1, nullptr, kBaseId);
  }

  // What write prints through a root visitor over a new writer of the
  // class, up to the writer's deletion by the visitor.
  std::string Printout(unsigned classId, std::function<void(cls_WriteVisitor const&)> const& write) {
    {
      cls_WriteVisitor root(new pdc_PPerrMementoWrite(m_Registrar, classId, &m_Capture.m_Printer));
      write(root);
    }
    return m_Capture.Take();
  }

  pnt_PrettyPrint& Printer() { return m_Capture.m_Printer; }

  cls_ClassRegistrar m_Registrar;
  pnt_Capture m_Capture;
};

#endif
