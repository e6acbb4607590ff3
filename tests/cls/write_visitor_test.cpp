/*
 * Checks the write visitor one rule at a time against a fake store whose log shows the back-end
 * calls. A visitor built for a field, a base part or a request has no memento until StartWrite
 * gets one through its parent or request; values then go through that memento, and the visitor's
 * destructor deletes it if NeedsDeletion says so. The expected logs therefore depend on where
 * scopes end, and several tests use an inner block to close visitors first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_AgentRequest.h"
#include "fake_backend.h"
#include "persistent_sample.h"

namespace {

// Counts the lines that contain part, not its occurrences; MakeWriteObj also matches a
// MakeWriteObjWithPtr line.
size_t Count(std::vector<std::string> const& log, std::string const& part) {
  size_t n = 0;
  for (auto const& l : log) n += l.find(part) != std::string::npos;
  return n;
}

TEST(WriteVisitor, SecondStartWriteKeepsTheFirstMemento) {
  fake_Store store;
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_Uid uid;
  cls_WriteVisitor field(root, cls_FieldHandle("part", 4), nullptr, &uid);
  ASSERT_EQ(field.StartWrite(0x7003, uid), 1);
  cls_MementoWrite* first = field.GetMemento();
  // Another class id and a new uid would show if the second start replaced anything; it still
  // returns 1, and the record keeps class id 0x7003.
  EXPECT_EQ(field.StartWrite(0x9999, cls_Uid()), 1);
  EXPECT_EQ(field.GetMemento(), first);
  EXPECT_EQ(Count(store.m_Log, "MakeWriteObj"), 1u);
  EXPECT_EQ(store.m_Root.m_Children.at("part")->m_ClassId, 0x7003u);
}

TEST(WriteVisitor, BasePartVisitorPassesItsBaseClassId) {
  fake_Store store;
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_Uid uid;
  {
    cls_WriteVisitor base(root, 0x7001);
    // 0x1234 doesn't reach the log: a base part is written under the class id given to its
    // constructor, 0x7001.
    ASSERT_EQ(base.StartWrite(0x1234, uid), 1);
  }
  std::vector<std::string> expected = {"mw2 = mw1.MakeBaseWriteObj(0x7001, u1)", "mw2.NeedsDeletion -> 1", "mw2.~"};
  EXPECT_EQ(store.m_Log, expected);
}

TEST(WriteVisitor, CheckCollectionTypeReachesOnlyANamedFieldsOwner) {
  fake_Store store;
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_WriteVisitor named(root, cls_FieldHandle("ints", 6), nullptr, nullptr);
  cls_WriteVisitor unnamed(root, cls_FieldHandle(), nullptr, nullptr);
  cls_WriteVisitor base(root, 0x7001);
  cls_WriteVisitor orphan(named, cls_FieldHandle("inner", 0), nullptr, nullptr);  // parent has no memento yet
  cls_WriteRequestListObj listRequest(nullptr);  // never asked: nothing starts the element
  cls_WriteVisitor request(listRequest, nullptr);
  // Only a named field whose parent has a memento sends the check. It goes to the parent's
  // memento, mw1, with the field's name; the field needs no memento of its own, as named was never
  // started.
  struct {
    char const* what;
    cls_WriteVisitor const& visitor;
    bool sent;
  } const cases[] = {{"root", root, false},
                     {"named field", named, true},
                     {"unnamed field", unnamed, false},
                     {"base part", base, false},
                     {"parent without memento", orphan, false},
                     {"request", request, false}};
  for (auto const& c : cases) {
    store.m_Log.clear();
    c.visitor.CheckCollectionType(sample_IntListCode());
    std::vector<std::string> expected;
    if (c.sent) expected.push_back("mw1.CheckCollectionType(54, ints)");
    EXPECT_EQ(store.m_Log, expected) << c.what;
  }
}

TEST(WriteVisitor, FieldIsPresentWithoutMementoIsZero) {
  fake_Store store;
  store.m_Root.m_Values["x"] = fake_Value(1);
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_WriteVisitor field(root, cls_FieldHandle("part", 4), nullptr, nullptr);
  // The record does hold x, but field was never started and has no memento to ask, so the answer
  // is 0; the root has one and answers 1 below.
  EXPECT_EQ(field.FieldIsPresent(cls_FieldHandle("x", -1)), 0);
  EXPECT_TRUE(store.m_Log.empty());
  EXPECT_EQ(root.FieldIsPresent(cls_FieldHandle("x", -1)), 1);
}

TEST(WriteVisitor, StartWriteUnderAParentWithoutMementoWritesNothing) {
  fake_Store store;
  cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
  cls_WriteVisitor outer(root, cls_FieldHandle("outer", 0), nullptr, nullptr);
  cls_WriteVisitor inner(outer, cls_FieldHandle("inner", 0), nullptr, nullptr);
  cls_WriteVisitor base(outer, 0x7001);
  // outer was never started, so neither a child nor a base part can get a memento from it:
  // StartWrite returns 0, and the later Write is dropped.
  EXPECT_EQ(inner.StartWrite(0x7003, cls_Uid()), 0);
  EXPECT_EQ(base.StartWrite(0x7003, cls_Uid()), 0);
  inner.Write(cls_FieldHandle("label", -1), 5);
  EXPECT_TRUE(store.m_Log.empty());
}

TEST(WriteVisitor, KeptMementoSurvivesItsVisitor) {
  fake_Store store;
  // Mementos of this store now answer no to NeedsDeletion, so a visitor leaves them alive when it
  // is destroyed and the store has to free them.
  store.m_NeedsDeletion = false;
  // The raw pointer outlives visitor because the memento is kept; it is used below to reach the
  // written record, and only until DropKept.
  auto* root = new fake_MementoWrite(store, store.m_Root);
  {
    cls_WriteVisitor visitor(root);
    sample_Leaf leaf("kept");
    cls_WriteVisitor field(visitor, cls_FieldHandle("leaf", 0), nullptr, &leaf);
    leaf.DBWrite(field);
  }
  EXPECT_EQ(store.m_Live, 2);  // the root and the leaf's memento, both the back end's
  EXPECT_EQ(Count(store.m_Log, ".~"), 0u);
  EXPECT_EQ(root->GetRecord().m_Children.at("leaf")->m_Values.at("label"), fake_Value(std::string("kept")));
  store.DropKept();
  EXPECT_EQ(store.m_Live, 0);
}

TEST(WriteVisitor, SharedVisitorBracketsItsMemento) {
  fake_Store store;
  {
    cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
    sample_Leaf leaf("s");
    cls_WriteVisitor field(root, cls_FieldHandle("leaf", 0), nullptr, &leaf);
    // Set before DBWrite makes the memento, since StartSharedPtrOutput must come ahead of the
    // first value; the matching End comes after the last value and before NeedsDeletion.
    field.SetShared(true);
    leaf.DBWrite(field);
  }
  std::vector<std::string> expected = {"mw2 = mw1.MakeWriteObjWithPtr(leaf/0, 0x7003, u1, obj)",
                                       "mw2.StartSharedPtrOutput",
                                       "mw2.Write(label/-1, s:s)",
                                       "mw2.EndSharedPtrOutput",
                                       "mw2.NeedsDeletion -> 1",
                                       "mw2.~",
                                       "mw1.NeedsDeletion -> 1",
                                       "mw1.~"};
  EXPECT_EQ(store.m_Log, expected);
}

TEST(WriteVisitor, EveryValueTypeReachesItsWriteAsItsOwnType) {
  fake_Store store;
  {
    cls_WriteVisitor v(new fake_MementoWrite(store, store.m_Root));
    v.Write(cls_FieldHandle("s", 0), cow_String("t"));
    v.Write(cls_FieldHandle("d", 1), 1.25);
    v.Write(cls_FieldHandle("f", 2), 0.5f);
    v.Write(cls_FieldHandle("u", 3), 7u);
    v.Write(cls_FieldHandle("i", 4), -3);
    v.Write(cls_FieldHandle("us", 5), static_cast<unsigned short>(9));
    v.Write(cls_FieldHandle("sh", 6), static_cast<short>(-9));
    v.Write(cls_FieldHandle("uc", 7), static_cast<unsigned char>(200));
    // Character types keep their numeric value and sign: 'A' is logged as 65, and the 200 above
    // would turn into -56 if taken as a signed char.
    v.Write(cls_FieldHandle("c", 8), 'A');
    v.Write(cls_FieldHandle("b", 9), true);
    v.Write(cls_FieldHandle("a", 10), atr_String("text"));
    v.Write(cls_FieldHandle("e", 11), sample_Blue);
    // In overload resolution a literal's conversion to bool outranks one to a string class, so the
    // expected s:literal shows that it wasn't written as a bool.
    v.Write(cls_FieldHandle("p", 12), "literal");
  }
  std::vector<std::string> expected = {
      "mw1.Write(s/0, s:t)",      "mw1.Write(d/1, d:1.25)", "mw1.Write(f/2, f:0.5)",    "mw1.Write(u/3, u:7)",
      "mw1.Write(i/4, i:-3)",     "mw1.Write(us/5, us:9)",  "mw1.Write(sh/6, sh:-9)",   "mw1.Write(uc/7, uc:200)",
      "mw1.Write(c/8, c:65)",     "mw1.Write(b/9, b:1)",    "mw1.Write(a/10, s:text)",  "mw1.WriteEnum(e/11, 7)",
      "mw1.Write(p/12, s:literal)", "mw1.NeedsDeletion -> 1",   "mw1.~"};
  EXPECT_EQ(store.m_Log, expected);
}

// Objects of a string-keyed map and of a list are written through requests:
// the element's own StartWrite makes its memento through the writer.
TEST(WriteVisitor, RequestVisitorsMakeElementMementosThroughTheWriter) {
  fake_Store store;
  sample_Leaf a("first"), b("second");
  cls_Uid listUid;
  {
    cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
    cls_WriteMapString2Obj* map = root.GetMemento()->MakeWriteMapString2Obj();
    cow_String key("k1");
    {
      cls_WriteRequestMapString2Obj request(map, key);
      cls_WriteVisitor element(request, &a);
      // DBWrite calls StartWrite on element, which goes through request to map with the key, class
      // id and uid, giving mw3 for k1.
      a.DBWrite(element);
    }
    // The caller deletes the writer if it says so. The block above has ended, so mw3 is gone
    // before ow2.
    if (map->NeedsDeletion()) delete map;
    cls_WriteVisitor listField(root, cls_FieldHandle("list", 1), nullptr, nullptr);
    ASSERT_EQ(listField.StartWrite(kListClassId, listUid), 1);
    cls_WriteListObj* list = listField.GetMemento()->MakeWriteListObj(1);
    {
      cls_WriteRequestListObj request(list);
      cls_WriteVisitor element(request, &b);
      // A list writer is first offered the object's pointer and then asked for a memento by
      // position, 0 for the first element, so two ow5 lines come before the label is written.
      b.DBWrite(element);
    }
    if (list->NeedsDeletion()) delete list;
  }
  std::vector<std::string> expected = {"ow2 = mw1.MakeWriteMapString2Obj",
                                       "mw3 = ow2.MakeWriteObj(s:k1, 0x7003, u1)",
                                       "mw3.Write(label/-1, s:first)",
                                       "mw3.NeedsDeletion -> 1",
                                       "mw3.~",
                                       "ow2.NeedsDeletion -> 1",
                                       "ow2.~",
                                       "mw4 = mw1.MakeWriteObjWithPtr(list/1, 0x230001, u2, null)",
                                       "ow5 = mw4.MakeWriteListObj(1)",
                                       "ow5.MakeWriteObjWithPtr(obj)",
                                       "mw6 = ow5.MakeWriteObj(i:0, 0x7003, u3)",
                                       "mw6.Write(label/-1, s:second)",
                                       "mw6.NeedsDeletion -> 1",
                                       "mw6.~",
                                       "ow5.NeedsDeletion -> 1",
                                       "ow5.~",
                                       "mw4.NeedsDeletion -> 1",
                                       "mw4.~",
                                       "mw1.NeedsDeletion -> 1",
                                       "mw1.~"};
  EXPECT_EQ(store.m_Log, expected);
  EXPECT_EQ(store.m_Live, 0);

  // The map of objects reads back through its reader.
  store.m_Log.clear();
  {
    cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
    cls_ReadMapString2Obj* reader = root.GetMemento()->MakeReadMapString2Obj();
    std::vector<std::string> got;
    while (reader->HasMore()) {
      // element takes over the memento made for the current entry and gives it up at the end of
      // each round, which the live count below relies on.
      cls_ReadVisitor element(reader->MakeReadObj());
      sample_Leaf leaf(element);
      cow_String key;
      reader->Key(key);
      got.push_back(std::string(key.c_str()) + "=" + leaf.m_Label.c_str());
      EXPECT_EQ(leaf.m_Uid.GetEntry(), a.m_Uid.GetEntry());
    }
    // The reader is the caller's to delete, and must go before the live count is checked for 0.
    delete reader;
    EXPECT_EQ(got, std::vector<std::string>{"k1=first"});
  }
  EXPECT_EQ(store.m_Live, 0);
}

}  // namespace
