/*
 * Checks the exact text printed by the list writers, map writers and agents that the printing
 * memento hands out. A writer prints its opening bracket first, then one entry per call, and its
 * closing bracket when it is deleted, so a test must release it before taking the complete text.
 * The capture is shared by the whole fixture and is emptied by each take, which keeps the expected
 * texts of successive writers apart. Object elements go through a request and a visitor instead of
 * a direct value call. Agents differ from writers: they print a marker when made and nothing
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "cls/cls_Agent.h"
#include "cls/cls_AgentRequest.h"
#include "cls/cls_BlobWriter.h"
#include "printout_support.h"

namespace {

// Collection writers and agents handed out by a writer of an unregistered
// class, which adds no header or trailer of its own.
class CollectionPrintoutTest : public PrintoutTest {
 protected:
  // With an unregistered class id, the captured text holds only what the collection writers and
  // agents print.
  CollectionPrintoutTest() : m_Writer(m_Registrar, kUnregisteredId, &Printer()) {}

  // Deletes the writer before taking the text, because the closing bracket is printed on deletion.
  // Taking first would lose it from this result and leave it at the head of the next one.
  template <class W>
  std::string Released(W* w) {
    if (w->NeedsDeletion()) delete w;
    return m_Capture.Take();
  }

  pdc_PPerrMementoWrite m_Writer;
};

TEST_F(CollectionPrintoutTest, IntListOneValuePerRow) {
  int tag = 0;
  int const values[] = {1, 2, 3};
  // The address of tag selects the overload by element type; its value does not appear in the
  // output.
  cls_WriteListPrim<int>* w = m_Writer.MakeWriteListPrim(&tag, 1);
  w->WriteBlock(values, 3);
  EXPECT_EQ(Released(w), "\n[\n  1\n  2\n  3\n]\n");
}

// Still one value per line, and an empty line before the bracket.
TEST_F(CollectionPrintoutTest, IntListThreeValuesPerRow) {
  int tag = 0;
  cls_WriteListPrim<int>* w = m_Writer.MakeWriteListPrim(&tag, 3);
  for (int v : {1, 2, 3}) w->WriteValue(v);
  EXPECT_EQ(Released(w), "\n[\n  1\n  2\n  3\n\n]\n");
}

TEST_F(CollectionPrintoutTest, BlockOfNoValuesPrintsOnlyTheBrackets) {
  double tag = 0;
  double const value = 1;
  cls_WriteListPrim<double>* w = m_Writer.MakeWriteListPrim(&tag, 1);
  // Counts of 0 and -2 both print no element, although the pointer refers to a real value.
  w->WriteBlock(&value, 0);
  w->WriteBlock(&value, -2);
  EXPECT_EQ(Released(w), "\n[\n]\n");
}

// In a list a bool is the printer's T or F.
TEST_F(CollectionPrintoutTest, BoolListPrintsTAndF) {
  bool tag = false;
  bool const values[] = {true, false};
  cls_WriteListPrim<bool>* w = m_Writer.MakeWriteListPrim(&tag, 1);
  w->WriteBlock(values, 2);
  EXPECT_EQ(Released(w), "\n[\n  T\n  F\n]\n");
}

TEST_F(CollectionPrintoutTest, ValueListsOfEveryElementType) {
  unsigned int ut = 0;
  float ft = 0;
  cow_String st;
  cls_WriteListPrim<unsigned int>* u = m_Writer.MakeWriteListPrim(&ut, 1);
  // This value is above 2147483647, the largest 32-bit signed integer, so printing it as signed
  // would give a different text.
  u->WriteValue(4000000000u);
  EXPECT_EQ(Released(u), "\n[\n  4000000000\n]\n");
  cls_WriteListPrim<float>* f = m_Writer.MakeWriteListPrim(&ft, 1);
  f->WriteValue(1.5f);
  // A whole number keeps its decimal point: 2.0f prints as "2." with no digit after it.
  f->WriteValue(2.0f);
  EXPECT_EQ(Released(f), "\n[\n  1.5\n  2.\n]\n");
  cls_WriteListPrim<cow_String>* s = m_Writer.MakeWriteListPrim(&st, 1);
  s->WriteValue(cow_String("one"));
  EXPECT_EQ(Released(s), "\n[\n  one\n]\n");
}

TEST_F(CollectionPrintoutTest, EmptyMapsPrintTheirBracesOnConsecutiveLines) {
  int it = 0;
  float ft = 0;
  EXPECT_EQ(Released(m_Writer.MakeWriteMapInt2Prim(&it)), "\n{\n}\n");
  EXPECT_EQ(Released(m_Writer.MakeWriteMapString2Prim(&ft)), "\n{\n}\n");
  EXPECT_EQ(Released(m_Writer.MakeWriteMapInt2Obj()), "\n{\n}\n");
  // The map from strings to objects prints a space after its opening brace, unlike the other maps
  // here, and the expected texts must keep it.
  EXPECT_EQ(Released(m_Writer.MakeWriteMapString2Obj()), "\n{ \n}\n");
  EXPECT_EQ(Released(m_Writer.MakeWriteListObj(0)), "\n[\n]\n");
}

TEST_F(CollectionPrintoutTest, IntKeyedValueMaps) {
  double dt = 0;
  unsigned int ut = 0;
  cls_WriteMapInt2Prim<double>* d = m_Writer.MakeWriteMapInt2Prim(&dt);
  d->Write(-4, 0.5);
  // Large values switch to exponent form, so 1e20 prints as 1e+20, while 0.5 stays in plain form.
  d->Write(9, 1e20);
  EXPECT_EQ(Released(d), "\n{\n  -4: 0.5\n  9: 1e+20\n}\n");
  cls_WriteMapInt2Prim<unsigned int>* u = m_Writer.MakeWriteMapInt2Prim(&ut);
  u->Write(1, 7u);
  EXPECT_EQ(Released(u), "\n{\n  1: 7\n}\n");
}

// A text entry ends with the printer's endl: a newline straight to the
// stream, which the printer does not count as a line start, so the next
// entry is not indented.
TEST_F(CollectionPrintoutTest, IntKeyedTextMapEntryEndsWithEndl) {
  cow_String tag;
  cls_WriteMapInt2Prim<cow_String>* w = m_Writer.MakeWriteMapInt2Prim(&tag);
  w->Write(1, cow_String("a"));
  // Taken while the writer still exists, so the closing brace is not there yet; it comes with the
  // second entry below.
  EXPECT_EQ(m_Capture.Take(), "\n{\n  1: a\n");
  w->Write(2, cow_String("b"));
  EXPECT_EQ(Released(w), "2: b\n}\n");
}

TEST_F(CollectionPrintoutTest, StringKeyedValueMaps) {
  cow_String st;
  unsigned int ut = 0;
  float ft = 0;
  cls_WriteMapString2Prim<cow_String>* s = m_Writer.MakeWriteMapString2Prim(&st);
  s->Write(cow_String("colour"), cow_String("blue"));
  EXPECT_EQ(Released(s), "\n{\n  colour: blue\n}\n");
  cls_WriteMapString2Prim<unsigned int>* u = m_Writer.MakeWriteMapString2Prim(&ut);
  u->Write(cow_String("count"), 3u);
  EXPECT_EQ(Released(u), "\n{\n  count: 3\n}\n");
  cls_WriteMapString2Prim<float>* f = m_Writer.MakeWriteMapString2Prim(&ft);
  f->Write(cow_String("a"), 0.5f);
  // Both 0.5 and 2.25 are exact in binary, so no rounding digits can appear in the text.
  f->Write(cow_String("b"), 2.25f);
  EXPECT_EQ(Released(f), "\n{\n  a: 0.5\n  b: 2.25\n}\n");
}

TEST_F(CollectionPrintoutTest, NullObjectElementsNameOnlyARegisteredClass) {
  cls_WriteListObj* list = m_Writer.MakeWriteListObj(2);
  list->WriteNull(kSampleId);
  // An unknown class id is no error here: the entry is just NULL, without the name in parentheses.
  list->WriteNull(kUnregisteredId);
  EXPECT_EQ(Released(list), "\n[\n  NULL (test_Sample)\n  NULL\n]\n");
  cls_WriteMapInt2Obj* ints = m_Writer.MakeWriteMapInt2Obj();
  ints->WriteNull(3, kSampleId);
  ints->WriteNull(4, kUnregisteredId);
  EXPECT_EQ(Released(ints), "\n{\n  3: NULL (test_Sample)\n  4: NULL\n}\n");
  cls_WriteMapString2Obj* names = m_Writer.MakeWriteMapString2Obj();
  names->WriteNull(cow_String("k"), kSampleId);
  names->WriteNull(cow_String("m"), kUnregisteredId);
  EXPECT_EQ(Released(names), "\n{ \n  k: NULL (test_Sample)\n  m: NULL\n}\n");
}

// Elements written through request visitors, as object collections write
// them: each element's printout begins with its header.
TEST_F(CollectionPrintoutTest, ListOfObjects) {
  cls_WriteListObj* list = m_Writer.MakeWriteListObj(2);
  {
    // The scope ends this element's visitor and request before the next element begins, so the
    // first object's trailer comes before the second object's fields.
    cls_WriteRequestListObj request(list);
    cls_WriteVisitor element(request, nullptr);
    printout_WriteSample(element, kSampleId);
  }
  {
    cls_WriteRequestListObj request(list);
    cls_WriteVisitor element(request, nullptr);
    // Without a registered class there is no frame, so these fields stand at the list's own
    // indentation of two spaces, not at four.
    printout_WriteSample(element, kUnregisteredId);
  }
  EXPECT_EQ(Released(list),
            "\n"
            "[\n"
            "\n"
            "  << CLASS NAME: test_Sample\n"
            "    n: 5\n"
            "    s: ab\n"
            "  >>\n"
            "  n: 5\n"
            "  s: ab\n"
            "]\n");
}

TEST_F(CollectionPrintoutTest, IntKeyedMapOfObjects) {
  cls_WriteMapInt2Obj* map = m_Writer.MakeWriteMapInt2Obj();
  {
    // The key is printed before the element. The object's header starts on a new line, which
    // leaves "12: " with its trailing space on a line of its own.
    cls_WriteRequestMapInt2Obj request(map, 12);
    cls_WriteVisitor element(request, nullptr);
    printout_WriteSample(element, kSampleId);
  }
  EXPECT_EQ(Released(map),
            "\n"
            "{\n"
            "  12: \n"
            "  << CLASS NAME: test_Sample\n"
            "    n: 5\n"
            "    s: ab\n"
            "  >>\n"
            "}\n");
}

TEST_F(CollectionPrintoutTest, StringKeyedMapOfObjects) {
  cls_WriteMapString2Obj* map = m_Writer.MakeWriteMapString2Obj();
  {
    cow_String const key("first");
    // The key is declared before the request and therefore outlives it.
    cls_WriteRequestMapString2Obj request(map, key);
    cls_WriteVisitor element(request, nullptr);
    printout_WriteSample(element, kSampleId);
  }
  EXPECT_EQ(Released(map),
            "\n"
            "{ \n"
            "  first: \n"
            "  << CLASS NAME: test_Sample\n"
            "    n: 5\n"
            "    s: ab\n"
            "  >>\n"
            "}\n");
}

// The agents print their marker and answer 0 to everything.
TEST_F(CollectionPrintoutTest, AgentsPrintTheirMarkersAndAnswerZero) {
  float ft = 0;
  int it = 0;
  // The marker appears as soon as the agent is made, before any call on it.
  cls_AgentListPrim<float>* floats = m_Writer.MakeAgentListPrim(&ft, 1);
  EXPECT_EQ(m_Capture.Take(), "FLOAT LIST\n");
  cls_AgentListPrim<int>* ints = m_Writer.MakeAgentListPrim(&it, 4);
  EXPECT_EQ(m_Capture.Take(), "INT LIST\n");
  cls_AgentBlob* blob = m_Writer.MakeAgentBlob();
  EXPECT_EQ(m_Capture.Take(), "BINARY DATA\n");

  // The buffers start at 7 so that a write into them would show: ReadBlock answers 0 and the first
  // element stays 7.
  float fbuf[2] = {7, 7};
  int ibuf[2] = {7, 7};
  floats->Attach();
  floats->SetOwner(nullptr);
  floats->WriteBlock(0, 2, fbuf);
  floats->EndFlush();
  EXPECT_EQ(floats->Size(), 0);
  EXPECT_EQ(floats->SizeAtAttach(), 0);
  EXPECT_FALSE(floats->IsStale());
  EXPECT_EQ(floats->ReadBlock(0, 2, fbuf), 0);
  EXPECT_EQ(fbuf[0], 7);
  floats->Detach();
  EXPECT_FALSE(floats->IsShared());
  EXPECT_EQ(floats->IsReadOnly(), 0);
  EXPECT_EQ(ints->Size(), 0);
  EXPECT_EQ(ints->ReadBlock(0, 2, ibuf), 0);
  EXPECT_FALSE(ints->IsShared());
  EXPECT_EQ(blob->Slot1(), 0u);
  // The buffer goes in as an integer address with its size in bytes; the empty capture at the end
  // shows that nothing is printed for it.
  blob->Slot3(reinterpret_cast<uintptr_t>(ibuf), sizeof ibuf);
  EXPECT_TRUE(blob->NeedsDeletion());
  // The test owns the agents and deletes them. Unlike the list and map writers, they print nothing
  // when they go.
  delete floats;
  delete ints;
  delete blob;
  EXPECT_EQ(m_Capture.Take(), "");
}

// A blob field as the blob writer makes it: the field's name, then the
// marker of the agent of the field's unregistered blob class.
TEST_F(PrintoutTest, BlobFieldPrintsItsNameAndTheMarker) {
  std::string const out = Printout(kSampleId, [](cls_WriteVisitor const& v) {
    if (!v.StartWrite(kSampleId, cls_Uid())) return;
    cls_BlobWriter blob(v, cls_FieldHandle("blob", -1), cls_Uid());
  });
  EXPECT_EQ(out,
            "\n"
            "<< CLASS NAME: test_Sample\n"
            "  blob: BINARY DATA\n"
            ">>\n");
}

}  // namespace
