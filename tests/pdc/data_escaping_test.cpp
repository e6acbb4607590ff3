#include <gtest/gtest.h>

#include <random>
#include <string>

#include "printout_support.h"

namespace {

// Escape bytes that would drive the printer: one level out, close group,
// forced break, one level in.
std::string const g_Controls = "a\x1bub\x1b}c\x1bnd\x1bte";
std::string const g_Visible = "a\\x1bub\\x1b}c\\x1bnd\\x1bte";

cow_String Text(std::string const& s) { return cow_String(s.data(), int32_t(s.size())); }

TEST_F(PrintoutTest, TextFieldWithControlCodesPrintsThemVisiblyAndKeepsTheLayout) {
  std::string const out = Printout(kSampleId, [](cls_WriteVisitor const& v) {
    if (!v.StartWrite(kSampleId, cls_Uid())) return;
    v.Write(cls_FieldHandle("t", -1), Text(g_Controls));
    v.Write(cls_FieldHandle("c", -1), '\x1b');
    v.Write(cls_FieldHandle("n", -1), 5);
  });
  EXPECT_EQ(out,
            "\n"
            "<< CLASS NAME: test_Sample\n"
            "  t: " + g_Visible + "\n"
            "  c: \\x1b\n"
            "  n: 5\n"
            ">>\n");
}

// Keys and values of the collection writers come from data too.
TEST_F(PrintoutTest, CollectionKeysAndTextValuesWithControlCodesPrintVisibly) {
  pdc_PPerrMementoWrite writer(m_Registrar, kUnregisteredId, &Printer());
  cow_String tag;
  int itag = 0;
  cls_WriteListPrim<cow_String>* list = writer.MakeWriteListPrim(&tag, 1);
  list->WriteValue(Text(g_Controls));
  delete list;
  cls_WriteMapString2Prim<cow_String>* texts = writer.MakeWriteMapString2Prim(&tag);
  texts->Write(Text(g_Controls), Text(g_Controls));
  delete texts;
  cls_WriteMapString2Prim<int>* ints = writer.MakeWriteMapString2Prim(&itag);
  ints->Write(Text(g_Controls), 1);
  delete ints;
  cls_WriteMapString2Obj* objects = writer.MakeWriteMapString2Obj();
  objects->WriteNull(Text(g_Controls), kSampleId);
  delete objects;
  EXPECT_EQ(m_Capture.Take(), "\n[\n  " + g_Visible + "\n]\n" +
                                  "\n{\n  " + g_Visible + ": " + g_Visible + "\n}\n" +
                                  "\n{\n  " + g_Visible + ": 1\n}\n" +
                                  "\n{ \n  " + g_Visible + ": NULL (test_Sample)\n}\n");
}

// Random bytes, the escape byte and NUL among them, as text fields of a
// nested object: no crash, the output stays within five bytes per input
// byte (an escape byte prints as four, a line feed ends a line that the next
// one indents) plus the frame, and the lines after each text keep their
// indentation.
TEST_F(PrintoutTest, RandomByteTextsPrintBoundedAndLeaveTheFrameIntact) {
  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 400);
  for (int round = 0; round < 300; ++round) {
    std::string data(size_t(length(random)), '\0');
    for (char& c : data) c = char(byte(random) < 40 ? 0x1b : byte(random));
    std::string const out = Printout(kSampleId, [&data](cls_WriteVisitor const& v) {
      if (!v.StartWrite(kSampleId, cls_Uid())) return;
      cls_WriteVisitor part(v, cls_FieldHandle("part", -1), nullptr, nullptr);
      if (!part.StartWrite(kSampleId, cls_Uid())) return;
      part.Write(cls_FieldHandle("t", -1), Text(data));
      part.Write(cls_FieldHandle("n", -1), 5);
    });
    std::string const frameStart = "\n<< CLASS NAME: test_Sample\n  part: \n  << CLASS NAME: test_Sample\n    t: ";
    std::string const frameEnd = "\n    n: 5\n  >>\n>>\n";
    ASSERT_LE(out.size(), 5 * data.size() + frameStart.size() + frameEnd.size()) << round;
    ASSERT_EQ(out.compare(0, frameStart.size(), frameStart), 0) << round;
    ASSERT_GE(out.size(), frameEnd.size());
    ASSERT_EQ(out.compare(out.size() - frameEnd.size(), frameEnd.size(), frameEnd), 0) << round;
    ASSERT_EQ(out.find('\x1b'), std::string::npos) << round;
  }
}

}  // namespace
