/*
 * Writes exceptions into a fake store and reads them back, checking that each class in the
 * inheritance chain becomes a record with its own uid and fields. A table of factories supplies
 * the exceptions. Of flattens an exception into uids and texts, and Layers walks the stored chain,
 * so that what was written, stored and read can be compared. Other tests compare the store's log
 * of memento calls, read records without fields, and try writing when no layer can start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"
#include "fake_field_io.h"
#include "uti/uti_CmdFailedException.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_InterruptedException.h"
#include "uti/uti_OdmException.h"
#include "uti/uti_PreCheckFileException.h"
#include "uti/uti_XypException.h"
#include "uti_library_test.h"

namespace {

class ExceptionPersistence : public UtiLibraryTest {};

// The caller owns the result. The cast is unchecked, so classId must name an exception class.
nex_Exception* ReadBack(fake_Store& store, uint32_t classId) {
  return static_cast<nex_Exception*>(fake_ReadAsField(store, classId));
}

typedef std::vector<cls_UidCatalogEntry*> Uids;

// The qualified calls pick the uid of a given layer even when the object is of a class further
// down.
Uids CommandUids(nex_CommandException const& e) {
  return {e.nex_Exception::GetUid().GetEntry(), e.nex_CommandException::GetOwnUid().GetEntry()};
}

// Every layer's uid, from the base part up, and every field as text.
struct Snapshot {
  Uids m_Uids;
  std::vector<std::string> m_Fields;
  // Uids are compared as entry pointers, so equality means the same identities and not just equal
  // fields.
  bool operator==(Snapshot const&) const = default;
};

Snapshot Of(nex_Exception const& e) {
  Snapshot s;
  // File, line and text come first whatever the class; its own fields follow from index 3 on,
  // which the missing-field test relies on.
  s.m_Fields = {e.GetFromFile().c_str(), std::to_string(e.GetFromLine()), e.AsString().c_str()};
  auto add = [&s](cls_Uid const& uid) { s.m_Uids.push_back(uid.GetEntry()); };
  auto text = [&s](char const* t) { s.m_Fields.push_back(t); };
  if (auto const* io = dynamic_cast<uti_IOErrorException const*>(&e)) {
    s.m_Uids = CommandUids(*io);
    add(io->uti_IOErrorException::GetOwnUid());
    text(io->GetFunction().c_str());
    text(std::to_string(io->GetErrorNo()).c_str());
    text(io->GetFuncData().c_str());
    // A pre-check exception is an I/O error too, so it is handled inside this branch and adds its
    // uid and reason after those of the I/O error.
    if (auto const* pre = dynamic_cast<uti_PreCheckFileException const*>(&e)) {
      add(pre->GetOwnUid());
      text(std::to_string(pre->GetReason()).c_str());
    }
  } else if (auto const* odm = dynamic_cast<uti_OdmException const*>(&e)) {
    s.m_Uids = CommandUids(*odm);
    add(odm->GetOwnUid());
    // The strings are copied before their text is taken, so no pointer into a temporary outlives
    // it.
    for (std::string t : {std::string(odm->GetLocation().c_str()), std::to_string(odm->GetErrorNo()),
                          std::string(odm->GetArgStr1().c_str()), std::string(odm->GetArgStr2().c_str())})
      text(t.c_str());
  } else if (auto const* xyp = dynamic_cast<uti_XypException const*>(&e)) {
    s.m_Uids = CommandUids(*xyp);
    add(xyp->GetOwnUid());
    for (std::string t : {std::string(xyp->GetFunction().c_str()), std::to_string(xyp->GetXypError()),
                          std::string(xyp->GetArgStr1().c_str()), std::string(xyp->GetArgStr2().c_str())})
      text(t.c_str());
  } else if (auto const* failed = dynamic_cast<uti_CmdFailedException const*>(&e)) {
    s.m_Uids = {e.GetUid().GetEntry(), failed->GetOwnUid().GetEntry()};
    text(std::to_string(failed->GetValue()).c_str());
  } else if (auto const* interrupted = dynamic_cast<uti_InterruptedException const*>(&e)) {
    s.m_Uids = {e.GetUid().GetEntry(), interrupted->GetOwnUid().GetEntry()};
    text(std::to_string(interrupted->GetValue()).c_str());
  }
  return s;
}

// The class ids of the stored record's layers, the object's own first, and
// their uids.
void Layers(fake_Record const& record, std::vector<unsigned>& classIds, Uids& uids) {
  for (fake_Record const* r = &record; r; r = r->m_Base.get()) {
    classIds.push_back(r->m_ClassId);
    // Class ids are appended but uids are put in front: the walk goes from the object to its base,
    // while Snapshot lists uids from the base up. A layer without a uid counts as null.
    uids.insert(uids.begin(), r->m_Uid ? r->m_Uid->GetEntry() : nullptr);
  }
}

struct Case {
  char const* m_Name;
  std::function<nex_Exception*()> m_Make;
  // Runs from the object's own class to the base, so the first entry is also the id to read back
  // with.
  std::vector<unsigned> m_Layers;
};

std::vector<Case> const& Cases() {
  static std::vector<Case> const cases = {
      {"io error", [] { return new uti_IOErrorException(cow_String("open"), 13, cow_String("f.txt")); },
       {0x20019, 0x1f0003, 0x1f0001}},
      {"pre-check",
       [] { return new uti_PreCheckFileException(uti_PreCheckFileException::e_FileNotFound, cow_String("a.txt")); },
       {0x20021, 0x20019, 0x1f0003, 0x1f0001}},
      {"odm", [] { return new uti_OdmException(cow_String("here"), 1, cow_String("10"), cow_String("x")); },
       {0x20020, 0x1f0003, 0x1f0001}},
      {"xyp", [] { return new uti_XypException(atr_String("bad edge"), 70, cow_String("e1"), cow_String("e2")); },
       {0x2001F, 0x1f0003, 0x1f0001}},
      {"cmd failed", [] { return new uti_CmdFailedException(1); }, {0x2001A, 0x1f0001}},
      {"interrupted", [] { return new uti_InterruptedException(2); }, {0x2001B, 0x1f0001}},
  };
  return cases;
}

TEST_F(ExceptionPersistence, EachLayerIsARecordOfItsOwnAndReadsBackEqual) {
  for (Case const& c : Cases()) {
    SCOPED_TRACE(c.m_Name);
    fake_Store store;
    std::unique_ptr<nex_Exception> written(c.m_Make());
    try {
      // Throwing gives the exception its file and line. The handler catches by reference, so the
      // write still sees the whole object; without a throw nothing would be stored and the ASSERT
      // below would stop the test.
      written->Throw("uti/impl/stored_here.cpp", 41);
    } catch (nex_Exception& thrown) {
      fake_WriteAsField(store, thrown);
    }
    ASSERT_TRUE(store.m_Root.m_Children.count("err"));
    std::vector<unsigned> classIds;
    Uids storedUids;
    Layers(*store.m_Root.m_Children["err"], classIds, storedUids);
    EXPECT_EQ(classIds, c.m_Layers);
    EXPECT_EQ(storedUids, Of(*written).m_Uids);

    std::unique_ptr<nex_Exception> read(ReadBack(store, c.m_Layers[0]));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DynTypeId(), c.m_Layers[0]);
    EXPECT_EQ(Of(*read), Of(*written));
    EXPECT_STREQ(read->GetFromFile().c_str(), "uti/impl/stored_here.cpp");
    read.reset();
    EXPECT_EQ(store.m_Live, 0);
  }
}

TEST_F(ExceptionPersistence, PreCheckWritesFourLayersWithTheirFields) {
  fake_Store store;
  uti_PreCheckFileException e(uti_PreCheckFileException::e_FileNotFound, cow_String("a.txt"));
  fake_WriteAsField(store, e);
  // The layers are opened from the object to the base, then written and closed in the reverse
  // order, base fields first. The layer of mw4 writes no field. The function name and the number 2
  // are not passed in by the test: the exception supplies them.
  std::vector<std::string> const expected = {
      "mw2 = mw1.MakeWriteObjWithPtr(err/0, 0x20021, u1, obj)",
      "mw3 = mw2.MakeBaseWriteObj(0x20019, u2)",
      "mw4 = mw3.MakeBaseWriteObj(0x1f0003, u3)",
      "mw5 = mw4.MakeBaseWriteObj(0x1f0001, u4)",
      "mw5.Write(m_FromFile/0, s:)",
      "mw5.Write(m_FromLine/1, i:0)",
      "mw5.NeedsDeletion -> 1",
      "mw5.~",
      "mw4.NeedsDeletion -> 1",
      "mw4.~",
      "mw3.Write(m_Function/0, s:PreCheckFile)",
      "mw3.Write(m_ErrorNo/1, i:2)",
      "mw3.Write(m_FuncData/2, s:a.txt)",
      "mw3.NeedsDeletion -> 1",
      "mw3.~",
      "mw2.Write(m_Reason/0, i:4)",
      "mw2.NeedsDeletion -> 1",
      "mw2.~",
      "mw1.NeedsDeletion -> 1",
      "mw1.~"};
  EXPECT_EQ(fake_Joined(store.m_Log), fake_Joined(expected));
}

// The numbers of the numbered errors and the enumerated values go through
// the enumeration slots; the Xyp message through the translatable one,
// which stores it as a string.
TEST_F(ExceptionPersistence, FieldsUseTheirOwnWriteOperations) {
  struct {
    std::function<nex_Exception*()> m_Make;
    std::vector<std::string> m_OwnLines;
  } const cases[] = {
      {[] { return new uti_OdmException(cow_String("here"), 3, cow_String("a"), cow_String("b")); },
       {"mw2.Write(m_Location/0, s:here)", "mw2.WriteEnum(m_ErrorNo/1, 3)", "mw2.Write(m_ArgStr1/2, s:a)",
        "mw2.Write(m_ArgStr2/3, s:b)"}},
      {[] { return new uti_XypException(atr_String("msg"), -1, cow_String("a"), cow_String("b")); },
       {"mw2.Write(m_Function/0, s:msg)", "mw2.WriteEnum(m_XypError/1, -1)", "mw2.Write(m_ArgStr1/2, s:a)",
        "mw2.Write(m_ArgStr2/3, s:b)"}},
      {[] { return new uti_CmdFailedException(7); }, {"mw2.WriteEnum(m_Value/-1, 7)"}},
      {[] { return new uti_InterruptedException(1); }, {"mw2.WriteEnum(m_Value/-1, 1)"}},
  };
  for (auto const& c : cases) {
    fake_Store store;
    std::unique_ptr<nex_Exception> e(c.m_Make());
    fake_WriteAsField(store, *e);
    std::vector<std::string> own;
    // mw1 is the root, so mw2 is the object's own layer. The prefix matches Write and WriteEnum
    // lines and skips those of the base layers.
    for (std::string const& line : store.m_Log)
      if (line.rfind("mw2.Write", 0) == 0) own.push_back(line);
    EXPECT_EQ(own, c.m_OwnLines);
  }
}

TEST_F(ExceptionPersistence, MissingFieldsReadAsZeroTexts) {
  struct {
    uint32_t m_ClassId;
    std::vector<std::string> m_Fields;  // after file, line and text
  } const cases[] = {
      {0x20019, {"0", "0", "0"}},
      {0x20021, {"0", "0", "0", "0"}},
      {0x20020, {"0", "0", "0", "0"}},
      {0x2001F, {"0", "0", "0", "0"}},
      {0x2001A, {"0"}},
      {0x2001B, {"0"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_ClassId);
    fake_Store store;
    // Nothing is set in this record, so the fields have to take the reader's substitute, which is
    // expected to be 0 for texts and numbers alike.
    store.m_Root.m_Children["err"] = std::make_unique<fake_Record>();
    std::unique_ptr<nex_Exception> read(ReadBack(store, c.m_ClassId));
    ASSERT_TRUE(read);
    std::vector<std::string> fields = Of(*read).m_Fields;
    EXPECT_EQ(fields[0], "0");
    EXPECT_EQ(fields[1], "0");
    // Index 2, the AsString text, is left unchecked.
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 3, fields.end()), c.m_Fields);
  }
  fake_Store store;
  store.m_Root.m_Children["err"] = std::make_unique<fake_Record>();
  std::unique_ptr<nex_Exception> io(ReadBack(store, 0x20019));
  // The reference cast throws if the object read is of another class.
  std::string const journal = dynamic_cast<uti_IOErrorException const&>(*io).JournalMessage().c_str();
  EXPECT_EQ(journal.rfind("0: ", 0), 0u) << journal;
}

TEST_F(ExceptionPersistence, NothingIsWrittenWhenTheLayerCannotStart) {
  for (Case const& c : Cases()) {
    SCOPED_TRACE(c.m_Name);
    fake_Store store;
    std::unique_ptr<nex_Exception> e(c.m_Make());
    {
      cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
      // This visitor is given no object and does not start, so the field below it cannot start
      // either. DBWrite must then return without touching the store: the log holds just the two
      // lines of the root's own closing.
      cls_WriteVisitor unstarted(root, cls_FieldHandle("outer", 0), nullptr, nullptr);
      cls_WriteVisitor field(unstarted, fake_ObjectField(), nullptr, e.get());
      e->DBWrite(field);
    }
    EXPECT_EQ(fake_Joined(store.m_Log), fake_Joined({"mw1.NeedsDeletion -> 1", "mw1.~"}));
    EXPECT_TRUE(store.m_Root.m_Children.empty());
    EXPECT_TRUE(store.m_Root.m_Values.empty());
  }
}

}  // namespace
