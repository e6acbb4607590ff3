/*
 * Checks the exact layout the printing memento gives to objects: header, indented fields, base
 * parts, nested objects and trailer. Each test hands a lambda to the fixture, which runs it on a
 * visitor for the given class id and returns the captured text. The lambda first calls StartWrite
 * and then writes fields in the order they should appear. The class id decides the frame, since an
 * unregistered class gets none, and one class name also suppresses text fields. The last two tests
 * call the writer directly, without a visitor.
 */
#include <gtest/gtest.h>

#include "printout_support.h"

namespace {

TEST_F(PrintoutTest, RegisteredObjectPrintsHeaderIndentedFieldsAndTrailer) {
  EXPECT_EQ(Printout(kSampleId, [](cls_WriteVisitor const& v) { printout_WriteSample(v, kSampleId); }),
            "\n"
            "<< CLASS NAME: test_Sample\n"
            "  n: 5\n"
            "  s: ab\n"
            ">>\n");
}

TEST_F(PrintoutTest, UnregisteredClassPrintsItsFieldsWithoutHeaderAndTrailer) {
  EXPECT_EQ(Printout(kUnregisteredId, [](cls_WriteVisitor const& v) { printout_WriteSample(v, kUnregisteredId); }),
            "n: 5\n"
            "s: ab\n");
}

// Only a class named exactly "bas_UserData" leaves out its own text fields.
TEST_F(PrintoutTest, UserDataClassLeavesOutOnlyItsOwnTextFields) {
  // Both classes get the same two fields, so the missing s can come only from the class name; the
  // number n still prints.
  std::string const own = Printout(kUserDataId, [](cls_WriteVisitor const& v) { printout_WriteSample(v, kUserDataId); });
  EXPECT_EQ(own,
            "\n"
            "<< CLASS NAME: bas_UserData\n"
            "  n: 5\n"
            ">>\n");
  // One more letter at the end of the name is enough to keep the text field, so a prefix is not
  // enough for a match.
  std::string const alike =
      Printout(kUserDataLikeId, [](cls_WriteVisitor const& v) { printout_WriteSample(v, kUserDataLikeId); });
  EXPECT_EQ(alike,
            "\n"
            "<< CLASS NAME: bas_UserDataX\n"
            "  n: 5\n"
            "  s: ab\n"
            ">>\n");
}

// Its base part, nested objects and text lists still print.
TEST_F(PrintoutTest, UserDataClassStillPrintsItsBasePartNestedObjectsAndTextLists) {
  std::string const out = Printout(kUserDataId, [](cls_WriteVisitor const& v) {
    if (!v.StartWrite(kUserDataId, cls_Uid())) return;
    {
      // The base part is opened under its own class id, so its text is not judged by the name
      // bas_UserData and is kept.
      cls_WriteVisitor base(v, kBaseId);
      if (base.StartWrite(kBaseId, cls_Uid())) base.Write(cls_FieldHandle("basetext", -1), cow_String("kept"));
    }
    v.Write(cls_FieldHandle("secret", -1), cow_String("hidden"));
    {
      // The nested object has its own class too, so its text field s prints although the owner's
      // "secret" does not.
      cls_WriteVisitor part(v, cls_FieldHandle("part", -1), nullptr, nullptr);
      printout_WriteSample(part, kSampleId);
    }
    cow_String tag;
    cls_WriteListPrim<cow_String>* list = v.GetMemento()->MakeWriteListPrim(&tag, 1);
    list->WriteValue(cow_String("listed"));
    // No visitor owns this list writer, so it is deleted by hand. That must happen inside the
    // lambda, because deletion prints the closing bracket, which belongs before the object's
    // trailer.
    delete list;
  });
  EXPECT_EQ(out,
            "\n"
            "<< CLASS NAME: bas_UserData\n"
            "  basetext: kept\n"
            "  part: \n"
            "  << CLASS NAME: test_Sample\n"
            "    n: 5\n"
            "    s: ab\n"
            "  >>\n"
            "\n"
            "  [\n"
            "    listed\n"
            "  ]\n"
            ">>\n");
  EXPECT_EQ(out.find("hidden"), std::string::npos);
}

TEST_F(PrintoutTest, BasePartPrintsBetweenHeaderAndOwnFieldsAtTheSameIndentation) {
  std::string const out = Printout(kDerivedId, [](cls_WriteVisitor const& v) {
    if (!v.StartWrite(kDerivedId, cls_Uid())) return;
    {
      // The base visitor ends with its scope, before the derived class writes d. The base part
      // adds no header or deeper indentation, so b and d line up as fields of one object.
      cls_WriteVisitor base(v, kBaseId);
      if (base.StartWrite(kBaseId, cls_Uid())) base.Write(cls_FieldHandle("b", -1), 7);
    }
    v.Write(cls_FieldHandle("d", -1), 8);
  });
  EXPECT_EQ(out,
            "\n"
            "<< CLASS NAME: test_Derived\n"
            "  b: 7\n"
            "  d: 8\n"
            ">>\n");
}

TEST_F(PrintoutTest, NullObjectFieldPrintsNull) {
  std::string const out = Printout(kSampleId, [](cls_WriteVisitor const& v) {
    if (!v.StartWrite(kSampleId, cls_Uid())) return;
    // There is no object to visit, so the null goes straight to the memento and takes the field's
    // place in the order.
    v.GetMemento()->WriteNull(cls_FieldHandle("part", -1));
    v.Write(cls_FieldHandle("n", -1), 5);
  });
  EXPECT_EQ(out,
            "\n"
            "<< CLASS NAME: test_Sample\n"
            "  part: NULL\n"
            "  n: 5\n"
            ">>\n");
}

// Every value type of the write slots, with bool as a number and an
// enumeration as its integer value.
TEST_F(PrintoutTest, FieldValuesPrintWithThePrintersOperators) {
  enum Colour { Blue = 7 };
  std::string const out = Printout(kSampleId, [](cls_WriteVisitor const& v) {
    if (!v.StartWrite(kSampleId, cls_Uid())) return;
    v.Write(cls_FieldHandle("d", -1), 2.5);
    v.Write(cls_FieldHandle("f", -1), 0.25f);
    v.Write(cls_FieldHandle("whole", -1), 3.0);
    // 4000000000 does not fit a signed 32-bit integer, nor 65535 a signed 16-bit one, so these two
    // fields show that unsigned values stay unsigned.
    v.Write(cls_FieldHandle("u", -1), 4000000000u);
    v.Write(cls_FieldHandle("i", -1), -12);
    v.Write(cls_FieldHandle("us", -1), static_cast<unsigned short>(65535));
    v.Write(cls_FieldHandle("sh", -1), static_cast<short>(-3));
    // An unsigned char prints as a number, here 200, while the plain char below prints as the
    // character x.
    v.Write(cls_FieldHandle("uc", -1), static_cast<unsigned char>(200));
    v.Write(cls_FieldHandle("c", -1), 'x');
    // A bool field prints as 1 or 0, unlike a bool in a list, which prints as T or F.
    v.Write(cls_FieldHandle("yes", -1), true);
    v.Write(cls_FieldHandle("no", -1), false);
    v.Write(cls_FieldHandle("colour", -1), Blue);
  });
  EXPECT_EQ(out,
            "\n"
            "<< CLASS NAME: test_Sample\n"
            "  d: 2.5\n"
            "  f: 0.25\n"
            "  whole: 3.\n"
            "  u: 4000000000\n"
            "  i: -12\n"
            "  us: 65535\n"
            "  sh: -3\n"
            "  uc: 200\n"
            "  c: x\n"
            "  yes: 1\n"
            "  no: 0\n"
            "  colour: 7\n"
            ">>\n");
}

TEST_F(PrintoutTest, FieldIsPresentAnswersOne) {
  pdc_PPerrMementoWrite writer(m_Registrar, kUnregisteredId, &Printer());
  // The field was neither registered nor written, yet the answer is 1, and asking prints nothing.
  EXPECT_EQ(writer.FieldIsPresent(cls_FieldHandle("anything", -1)), 1);
  EXPECT_EQ(m_Capture.Take(), "");
}

// The slots the writer has no printing for answer null and print nothing.
TEST_F(PrintoutTest, UnservedFactoriesAnswerNull) {
  pdc_PPerrMementoWrite writer(m_Registrar, kUnregisteredId, &Printer());
  bool b = false;
  double d = 0;
  cow_String s;
  EXPECT_EQ(writer.Slot20(), nullptr);
  // Holding the results as void pointers lets one loop check factories whatever pointer type each
  // returns.
  for (void* p : {writer.Slot33(0), writer.Slot34(0), writer.Slot35(0), writer.Slot36(0), writer.Slot37(0),
                  writer.Slot38(0), writer.Slot44(), writer.Slot45(), writer.Slot46(), writer.Slot52(0)})
    EXPECT_EQ(p, nullptr);
  // Lists of bool, double and text get no agent from this writer, while float and int lists do, so
  // code that asks for one must be ready for null.
  EXPECT_EQ(writer.MakeAgentListPrim(&b, 1), nullptr);
  EXPECT_EQ(writer.MakeAgentListPrim(&d, 1), nullptr);
  EXPECT_EQ(writer.MakeAgentListPrim(&s, 1), nullptr);
  EXPECT_EQ(m_Capture.Take(), "");
}

}  // namespace
