/*
 * Writes exceptions into a fake store through the class metadata, reads them back and checks that
 * text, location and uids survive. WriteAsField and ReadAsField place the object in a field named
 * err, and the type id given to the read selects the class to build. Further tests fix the order
 * of the write calls, the values used for absent fields, the release of shared holders and the
 * contents of the metadata.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"
#include "fake_field_io.h"
#include "nex/nex_AssertException.h"
#include "nex/nex_ExitException.h"
#include "nex/nex_InvalidObjException.h"
#include "nex/nex_SystemErrorException.h"
#include "nex/nex_TextException.h"
#include "nex/nex_TypeTable.h"

namespace {

cls_ClassRegistrar& Registrar() { return fake_Registrar(); }

void WriteAsField(fake_Store& store, nex_Exception const& e) { fake_WriteAsField(store, e); }

// The caller owns the returned exception; the tests put it in a unique_ptr.
nex_Exception* ReadAsField(fake_Store& store, uint32_t classId) {
  return static_cast<nex_Exception*>(fake_ReadAsField(store, classId));
}

template <class T>
std::vector<cls_UidCatalogEntry*> Uids(nex_Exception const& e) {
  // The cast throws std::bad_cast if the object is not of class T. The qualified call picks the
  // uid of the base layer, and GetOwnUid the one of the class itself.
  T const& t = dynamic_cast<T const&>(e);
  return {t.nex_Exception::GetUid().GetEntry(), t.GetOwnUid().GetEntry()};
}

// The base uid only, for the class tests cannot name.
std::vector<cls_UidCatalogEntry*> BaseUid(nex_Exception const& e) { return {e.GetUid().GetEntry()}; }

// Gets a bad cast exception by provoking one: a nex_Exception cannot be cast down to
// nex_TextException. The copy is needed because the caught object ends with its handler. The
// caller owns the copy, and null means that nothing was raised.
nex_Exception* CaughtBadCast() {
  try {
    nex_canDynamicCastRef(nex_TextException::TypeId(), nex_Exception::TypeId(), "nex/cast_site.cpp", 5);
  } catch (nex_Exception& e) {
    return e.Copy();
  }
  return nullptr;
}

// m_TypeId is both the key for reading and the expected dynamic type. m_Uids has to match the
// class that m_Make builds.
struct Case {
  char const* m_Name;
  std::function<nex_Exception*()> m_Make;
  uint32_t m_TypeId;
  std::function<std::vector<cls_UidCatalogEntry*>(nex_Exception const&)> m_Uids;
};

TEST(ExceptionPersistence, RoundTripKeepsTextLocationAndEveryLayersUid) {
  omi_SystemErrorCode code(0);
  code.m_NativeErrorCode = 5;
  code.m_CRTErrorCode = 13;
  // The exit case has no message, so its text is made from the code, "Exit code: 4", and comparing
  // the texts also shows that the number was stored.
  Case const cases[] = {
      {"text", [] { return new nex_TextException(atr_String("kept")); }, 0x1f0002, Uids<nex_TextException>},
      {"assert", [] { return new nex_AssertException(cow_String("p != 0")); }, 0x1f0004, Uids<nex_AssertException>},
      {"bad cast", CaughtBadCast, 0x1f0005, BaseUid},
      {"exit", [] { return new nex_ExitException(atr_String(), 4); }, 0x1f0006, Uids<nex_ExitException>},
      {"invalid object", [] { return new nex_InvalidObjException(atr_String("gone")); }, 0x1f0007,
       Uids<nex_InvalidObjException>},
      {"system error", [code] { return new nex_SystemErrorException(code); }, 0x1f0008,
       Uids<nex_SystemErrorException>},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.m_Name);
    fake_Store store;
    std::unique_ptr<nex_Exception> written(c.m_Make());
    try {
      // The location comes from Throw, so the object is written from inside the handler, while the
      // thrown exception still exists.
      written->Throw("nex/impl/stored_here.cpp", 77);
    } catch (nex_Exception& thrown) {
      WriteAsField(store, thrown);
    }
    std::unique_ptr<nex_Exception> read(ReadAsField(store, c.m_TypeId));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DynTypeId(), c.m_TypeId);
    EXPECT_STREQ(read->AsString().c_str(), written->AsString().c_str());
    EXPECT_STREQ(read->GetFromFile().c_str(), "nex/impl/stored_here.cpp");
    EXPECT_EQ(read->GetFromLine(), 77);
    // Compares catalog entries by pointer, so the read object must resolve to the very same
    // entries for both layers and not to new ones.
    EXPECT_EQ(c.m_Uids(*read), c.m_Uids(*written));
    EXPECT_EQ(store.m_Live, 0);
  }
}

TEST(ExceptionPersistence, TextExceptionWritesItsLayerAroundTheBasePart) {
  fake_Store store;
  // This exception was not thrown, so its line is written as 0. The base part is written and
  // closed before m_Value, and each writer is closed before the one it was made from. A change in
  // this order changes how the stored data is laid out.
  nex_TextException e(atr_String("full"));
  WriteAsField(store, e);
  std::vector<std::string> expected = {
      "mw2 = mw1.MakeWriteObjWithPtr(err/0, 0x1f0002, u1, obj)",
      "mw3 = mw2.MakeBaseWriteObj(0x1f0001, u2)",
      "mw3.Write(m_FromFile/0, s:)",
      "mw3.Write(m_FromLine/1, i:0)",
      "mw3.NeedsDeletion -> 1",
      "mw3.~",
      "mw2.Write(m_Value/0, s:full)",
      "mw2.NeedsDeletion -> 1",
      "mw2.~",
      "mw1.NeedsDeletion -> 1",
      "mw1.~"};
  EXPECT_EQ(fake_Joined(store.m_Log), fake_Joined(expected));
}

TEST(ExceptionPersistence, MissingFieldsReadAsTheirDefaults) {
  struct {
    uint32_t m_TypeId;
    // With no message stored the exit exception reads "0" as its message, not "Exit code: 0",
    // because an absent string field reads as "0".
    char const* m_Text;
  } const cases[] = {{0x1f0002, "0"}, {0x1f0004, "0"}, {0x1f0005, "0"}, {0x1f0006, "0"}, {0x1f0007, "0"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_TypeId);
    fake_Store store;
    // An empty record: the object is found, but none of its fields are.
    store.m_Root.m_Children["err"] = std::make_unique<fake_Record>();
    std::unique_ptr<nex_Exception> read(ReadAsField(store, c.m_TypeId));
    EXPECT_STREQ(read->AsString().c_str(), c.m_Text);
    EXPECT_EQ(read->DeveloperReport().c_str(), std::string("Exception: ") + c.m_Text + " in file 0 at line 0");
  }
  fake_Store store;
  store.m_Root.m_Children["err"] = std::make_unique<fake_Record>();
  // Handled apart from the loop because its text is derived from the error codes, so the codes
  // themselves are checked.
  std::unique_ptr<nex_Exception> read(ReadAsField(store, 0x1f0008));
  auto const& sys = dynamic_cast<nex_SystemErrorException const&>(*read);
  EXPECT_EQ(sys.GetValue().m_NativeErrorCode, 0u);
  EXPECT_EQ(sys.GetValue().m_CRTErrorCode, 0);
}

TEST(ExceptionPersistence, DestructorHookDropsOneShareOfTheHolder) {
  cls_ClassMetadata const& md = Registrar().ConstGet(nex_Exception::TypeId());
  ASSERT_NE(md.GetDtor(), nullptr);
  // A null holder is accepted.
  md.DeleteCow(nullptr);
  nex_ExceptionCow kept(new nex_TextException(atr_String("shared")));
  // A second holder on the same exception, which raises the count from 1 to 2. DeleteCow takes
  // over this heap object and destroys it, so heap must not be used or deleted afterwards.
  nex_ExceptionCow* heap = new nex_ExceptionCow(kept);
  EXPECT_EQ(kept.GetCount(), 2);
  EXPECT_TRUE(Registrar().DeleteCow(nex_TextException::TypeId(), cls_ToCowCarrier(heap)));
  EXPECT_EQ(kept.GetCount(), 1);
  EXPECT_STREQ(kept.ConstGet().AsString().c_str(), "shared");
  // Here the holder has the only share, so the exception goes with it. The metadata of the base
  // class serves for a holder of a derived exception too.
  md.DeleteCow(cls_ToCowCarrier(new nex_ExceptionCow(new nex_AssertException(cow_String("last")))));
}

TEST(ExceptionPersistence, MetadataNamesClassesFieldsAndBases) {
  struct {
    uint32_t m_Id;
    char const* m_Name;
    int32_t m_Version;
    uint32_t m_Base;
    bool m_Reader;
    // Each entry is name/id/type in the order of the iterator, which is not the order of the ids:
    // m_Err with id 1 comes before m_Msg with id 0.
    std::vector<std::string> m_Fields;
  } const cases[] = {
      {0x1f0001, "nex_Exception", 800, 1, false, {"m_FromFile/0/11", "m_FromLine/1/5"}},
      {0x1f0002, "nex_TextException", 800, 0x1f0001, true, {"m_Value/-1/12"}},
      {0x1f0003, "nex_CommandException", 800, 0x1f0001, false, {}},
      {0x1f0004, "nex_AssertException", 800, 0x1f0001, true, {"m_Value/-1/11"}},
      {0x1f0005, "nex_BadCastException", 800, 0x1f0001, true, {"m_Value/-1/12"}},
      {0x1f0006, "nex_ExitException", 800, 0x1f0001, true, {"m_Value.m_Err/-1/5", "m_Value.m_Msg/-1/12"}},
      {0x1f0007, "nex_InvalidObjException", 800, 0x1f0001, true, {"m_Value/-1/12"}},
      {0x1f0008,
       "nex_SystemErrorException",
       800,
       0x1f0001,
       true,
       {"m_Value.m_CRTErrorCode/-1/5", "m_Value.m_NativeErrorCode/-1/7"}},
      {0x1f0009, "nex_OutOfMemoryException", 871, 0x1f0001, true, {"m_Err/1/5", "m_Msg/0/12"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_Name);
    cls_ClassMetadata const& md = Registrar().ConstGet(c.m_Id);
    EXPECT_STREQ(md.GetClassName().c_str(), c.m_Name);
    EXPECT_EQ(md.GetVersion(), c.m_Version);
    EXPECT_EQ(md.GetBaseClassId(), c.m_Base);
    std::vector<std::string> fields;
    cls_AttributeTreeIterator it(md.GetAttributes());
    for (it.First(); !it.IsDone(); it.Next()) {
      cls_AttributeMetadata const& a = it.CurrentValue();
      fields.push_back(std::string(a.GetField().GetName().c_str()) + "/" + std::to_string(a.GetField().GetId()) +
                       "/" + std::to_string(a.GetType()));
    }
    EXPECT_EQ(fields, c.m_Fields);
    fake_Store store;
    store.m_Root.m_Children["err"] = std::make_unique<fake_Record>();
    cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
    // The classes marked false in m_Reader yield null here, and the null pointer then goes to
    // Delete, which has to accept it.
    void* object = md.Ctor(root);
    EXPECT_EQ(object != nullptr, c.m_Reader);
    md.Delete(object);
  }
}

}  // namespace
