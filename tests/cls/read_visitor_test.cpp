/*
 * Checks how a read visitor answers from a memento, and what it answers when it has none or the
 * field is missing. Most tests fill the root record of a fake store, wrap that record in a fake
 * memento and hand the memento to a visitor, which serves typed reads from it. The visitor also
 * settles the memento's end: it asks whether the memento needs deletion and deletes it or leaves
 * it alone. The store sees both sides of this, through its count of live objects and its log of
 * calls, so ownership and order of release are checked along with the values read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_AgentProxy.h"
#include "fake_backend.h"
#include "persistent_sample.h"

namespace {

TEST(ReadVisitor, NullMementoAnswersNeutralValues) {
  cls_ReadVisitor v(nullptr);
  cls_FieldHandle field("x", 0);
  EXPECT_EQ(v.FieldIsPresent(field), 0);
  EXPECT_EQ(v.DataIsPresent(field), 0);
  EXPECT_EQ(v.DbId().Length(), 0);
  // Without a memento there is no stored identity to return, so two calls give two different uids
  // rather than one shared neutral value.
  cls_Uid first = v.GetUid();
  cls_Uid second = v.GetUid();
  EXPECT_NE(first.GetEntry(), second.GetEntry());
  EXPECT_EQ(v.Read(field, 5), 5);
  EXPECT_STREQ(v.Read(field, cow_String("dflt")).c_str(), "dflt");
  EXPECT_STREQ(v.Read(field, atr_String("atr dflt")).c_str(), "atr dflt");
  EXPECT_EQ(v.ReadEnum(field), 0);
  EXPECT_EQ(v.MakeReadObj(field), nullptr);
  cls_ReadVisitor base(v);
  EXPECT_EQ(base.GetMemento(), nullptr);
  EXPECT_EQ(cls_ReadFloatArray(v), nullptr);
}

// A float list that announces more values than it delivers.
class ShortFloatList : public cls_ReadListPrim<float> {
 public:
  // Five values are announced, but HasMore is 0 from the start and ReadBlock fills only two
  // places, so a reader that trusts the size alone would return three values that were not set.
  int Size() override { return 5; }
  int ValuesPerRow() override { return 1; }
  int HasMore() override { return 0; }
  void ReadBlock(float* buffer, int) override { buffer[0] = buffer[1] = 2.5f; }
  float Next() override { return 0; }
};

// Overriding one overload hides the other overloads of that name, so the using declaration keeps
// them visible next to the float version.
class ShortFloatListMemento : public fake_MementoRead {
 public:
  using fake_MementoRead::fake_MementoRead;
  using fake_MementoRead::MakeReadListPrim;
  cls_ReadListPrim<float>* MakeReadListPrim(float*) override { return new ShortFloatList; }
};

TEST(ReadVisitor, FloatArrayGivesItsCountAndZerosForValuesNotDelivered) {
  fake_Store store;
  cls_ReadVisitor v(new ShortFloatListMemento(store, store.m_Root));
  int n = -1;
  float* values = cls_ReadFloatArray(v, n);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(n, 5);
  // The count stays at the announced 5: two values come from ReadBlock and the remaining three
  // must read as 0.
  EXPECT_EQ(std::vector<float>(values, values + 5), (std::vector<float>{2.5f, 2.5f, 0, 0, 0}));
  delete[] values;
  cls_ReadVisitor none(nullptr);
  // Starting at -1 shows that the count is written even when the result is null.
  n = -1;
  EXPECT_EQ(cls_ReadFloatArray(none, n), nullptr);
  EXPECT_EQ(n, 0);
}

TEST(ReadVisitor, MissingTextFieldsGiveTheDefault) {
  fake_Store store;
  {
    cls_ReadVisitor v(new fake_MementoRead(store, store.m_Root));
    EXPECT_STREQ(v.Read(cls_FieldHandle("t", -1), cow_String("fallback")).c_str(), "fallback");
    // The default's text goes through as a text, placeholders and all.
    EXPECT_STREQ(v.Read(cls_FieldHandle("t", -1), atr_String("50% %s")).c_str(), "50% %s");
    // The leaf has no stored label here, so it ends up with its own default.
    sample_Leaf leaf(v);
    EXPECT_STREQ(leaf.m_Label.c_str(), "?");
  }
  store.m_Root.m_Values["t"] = fake_Value(std::string("stored"));
  {
    cls_ReadVisitor v(new fake_MementoRead(store, store.m_Root));
    EXPECT_STREQ(v.Read(cls_FieldHandle("t", -1), atr_String("fallback")).c_str(), "stored");
    EXPECT_STREQ(v.Read(cls_FieldHandle("t", -1), "literal").c_str(), "stored");
    EXPECT_STREQ(v.Read(cls_FieldHandle("none", -1), "literal").c_str(), "literal");
    EXPECT_STREQ(v.DbId().c_str(), "fake-db");
  }
  // Both visitors have left their scopes, so both mementos must have been deleted with them.
  EXPECT_EQ(store.m_Live, 0);
}

TEST(ReadVisitor, TextReadAsAtrStringKeepsBytesPastAnEmbeddedNul) {
  fake_Store store;
  // The explicit length keeps all five bytes; built from the pointer alone, the string would end
  // after "ab".
  std::string const stored("ab\0cd", 5);
  store.m_Root.m_Values["t"] = fake_Value(stored);
  cls_ReadVisitor v(new fake_MementoRead(store, store.m_Root));
  atr_String const got = v.Read(cls_FieldHandle("t", -1), atr_String("fallback"));
  EXPECT_EQ(std::string(got.c_str(), size_t(got.Length())), stored);
  // What a write of the read text stores again.
  cow_String const rewritten(got);
  EXPECT_EQ(std::string(rewritten.c_str(), size_t(rewritten.Length())), stored);
}

TEST(ReadVisitor, PresenceAndMementosPassThrough) {
  fake_Store store;
  store.m_Root.m_Children["blob"] = std::make_unique<fake_Record>();
  store.m_Root.m_Children["blob"]->m_Blob = {1};
  store.m_Root.m_Children["empty"] = std::make_unique<fake_Record>();
  cls_ReadVisitor v(new fake_MementoRead(store, store.m_Root));
  // A child record makes the field present, while data needs bytes in its blob: "empty" has the
  // record but no bytes, so it gives 1 and 0.
  struct {
    char const* name;
    int field;
    int data;
  } const cases[] = {{"blob", 1, 1}, {"empty", 1, 0}, {"absent", 0, 0}};
  for (auto const& c : cases) {
    EXPECT_EQ(v.FieldIsPresent(cls_FieldHandle(c.name, -1)), c.field) << c.name;
    EXPECT_EQ(v.DataIsPresent(cls_FieldHandle(c.name, -1)), c.data) << c.name;
  }
  cls_MementoRead* child = v.MakeReadObj(cls_FieldHandle("blob", -1));
  ASSERT_NE(child, nullptr);
  // MakeReadObj hands the new memento to its caller, which has to delete it.
  delete child;
  EXPECT_EQ(v.MakeBaseReadObj(), nullptr);
}

TEST(ReadVisitor, KeptMementosSurviveTheirVisitors) {
  fake_Store store;
  store.m_Root.m_Children["part"] = std::make_unique<fake_Record>();
  // Makes the mementos answer that they need no deletion, so the visitors must leave them alive
  // and the store cleans up later through DropKept.
  store.m_NeedsDeletion = false;
  auto* root = new fake_MementoRead(store, store.m_Root);
  {
    cls_ReadVisitor v(root);
    cls_ReadVisitor part(v, cls_FieldHandle("part", 0));
    ASSERT_NE(part.GetMemento(), nullptr);
  }
  EXPECT_EQ(store.m_Live, 2);
  // "fake-db" has 7 characters; the memento can still answer after its visitor is gone.
  EXPECT_EQ(root->DbId().Length(), 7);  // still alive
  store.DropKept();
  EXPECT_EQ(store.m_Live, 0);
}

TEST(ReadVisitor, BlobReaderReleasesAgentThenMemento) {
  fake_Store store;
  auto& rec = store.m_Root.m_Children["blob"];
  rec = std::make_unique<fake_Record>();
  cls_Uid stored;
  rec->m_Uid = stored;
  cls_Uid uid;
  {
    cls_ReadVisitor v(new fake_MementoRead(store, store.m_Root));
    // Drops the entries from making the visitor, so the expected log starts with the reader's own
    // first call.
    store.m_Log.clear();
    cls_BlobReader reader(v, cls_FieldHandle("blob", 8), uid);
    EXPECT_EQ(uid.GetEntry(), stored.GetEntry());
  }
  // The reader, declared last, goes first: it releases the agent, then the memento that supplied
  // it. The visitor's memento follows. Each object is asked about deletion before it is destroyed.
  std::vector<std::string> expected = {"mr2 = mr1.MakeReadObj(blob/8)", "ba3 = mr2.GetAgentBlob",
                                       "mr2.GetUid -> u1",              "ba3.NeedsDeletion -> 1",
                                       "ba3.~",                         "mr2.NeedsDeletion -> 1",
                                       "mr2.~",                         "mr1.NeedsDeletion -> 1",
                                       "mr1.~"};
  EXPECT_EQ(store.m_Log, expected);
  // A missing blob leaves the uid as it was.
  cls_Uid before = uid;
  {
    cls_ReadVisitor v(new fake_MementoRead(store, store.m_Root));
    cls_BlobReader reader(v, cls_FieldHandle("nothing", 8), uid);
    EXPECT_EQ(reader.GetAgent(), nullptr);
  }
  EXPECT_EQ(uid.GetEntry(), before.GetEntry());
  EXPECT_EQ(store.m_Live, 0);
}

TEST(AgentProxy, BaseTransfersNothingAndIsSharedByItsHolder) {
  cls_AgentProxyHld a(new cls_AgentProxy);
  cls_AgentProxyHld b = a;
  EXPECT_EQ(a.GetPtr(), b.GetPtr());
  fake_Store store;
  fake_MementoWrite target(store, store.m_Root);
  // The type id's class belongs to the registrar; the base never looks at it.
  alignas(8) unsigned char typeId[64] = {};
  cls_AgentProxy proxy;
  EXPECT_FALSE(proxy.Transfer(*reinterpret_cast<cls_StorageTypeId const*>(typeId), &target, cls_FieldHandle()));
  EXPECT_FALSE(target.CopyBranch(a.GetPtr(), cls_FieldHandle("f", 0)));
}

}  // namespace
