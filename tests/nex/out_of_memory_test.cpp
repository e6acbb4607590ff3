/*
 * Checks the out-of-memory exception together with the two texts its instances share, the product
 * text and the generic one. Building an exception with a message, or reading one from a record,
 * changes shared text that outlives the exception, so the fixture takes the facility down and up
 * again around each of its tests. The storage test writes an exception into a fake record, edits
 * the record and reads it back through the registrar. The start-up test runs without the fixture,
 * because it follows the counter itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_ReadVisitor.h"
#include "cls/cls_WriteVisitor.h"
#include "fake_backend.h"
#include "nex/nex_OutOfMemoryException.h"
#include "nex/nex_initialize.h"

namespace {

// The temporary carries no message, so looking at the product text this way does not lengthen it.
std::string Journal() { return nex_OutOfMemoryException(nex_OutOfMemoryErr_Memory).JournalMessage().c_str(); }

bool EndsWith(std::string const& s, std::string const& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every test starts from freshly made shared texts and leaves them so.
class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { Renew(); }
  void TearDown() override { Renew(); }
  // With a counter of 0 and no extra initialize pending, finalize is the last call: the counter
  // drops to -1 and the texts go. Initialize then raises it to 0 and makes them anew.
  static void Renew() {
    int counter = 0;
    nex_finalize(counter);
    nex_initialize(counter);
  }
};

TEST_F(OutOfMemory, ReportsTheProductTextUnchanged) {
  std::string text = Journal();
  // A backward search from position 0 can match only at the start, so a result of 0 means the text
  // begins with this prefix.
  EXPECT_EQ(text.rfind("*** Error: An out of memory error occurred, or the Fenmar/ZEL memory limit was reached.\n", 0),
            0u);
  EXPECT_NE(text.find("\"fenmar_v6.env\""), std::string::npos);
  EXPECT_TRUE(EndsWith(text, "\n"));
  nex_OutOfMemoryException e(nex_OutOfMemoryErr_Limit);
  EXPECT_EQ(e.AsString().c_str(), text);
  // This exception was never thrown with a file and line, so the file name is empty, which leaves
  // two spaces, and the line is 0.
  EXPECT_EQ(e.DeveloperReport().c_str(), "Exception: " + text + " in file  at line 0");
  EXPECT_STREQ(e.PythonType().c_str(), "OutOfMemory");
  atr_String* generic = nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric();
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic, nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric());
  EXPECT_EQ(std::string(generic->c_str()).rfind("*** Error: An out of memory error occurred. On 32-bit", 0), 0u);
  EXPECT_TRUE(EndsWith(generic->c_str(), "or 3GB. \n"));
}

TEST_F(OutOfMemory, MessagesLengthenBothSharedTexts) {
  std::string product = Journal();
  std::string generic = nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric()->c_str();
  nex_OutOfMemoryException a(atr_String("[M]"), nex_OutOfMemoryErr_Memory);
  nex_OutOfMemoryException b(atr_String("[M]"), nex_OutOfMemoryErr_Memory);
  // Each construction appended its message to both texts. The first exception therefore also shows
  // the second one's addition in AsString, while GetMsg still gives its own "[M]" alone.
  EXPECT_EQ(Journal(), product + "[M][M]");
  EXPECT_EQ(std::string(nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric()->c_str()), generic + "[M][M]");
  EXPECT_EQ(a.AsString().c_str(), product + "[M][M]");
  EXPECT_STREQ(a.GetMsg().c_str(), "[M]");
}

TEST_F(OutOfMemory, WritingStoresTheProductTextAndReadingReplacesIt) {
  cls_FieldHandle const slot("err", 0);
  cls_ClassRegistrar& registrar = cls_MetadataRegistrar::Instance().GetRegistrar(2);
  fake_Store store;
  nex_OutOfMemoryException e(atr_String("own"), nex_OutOfMemoryErr_Limit);
  // Taken after e was built, so this text already ends with "own".
  std::string product = Journal();
  {
    cls_WriteVisitor root(new fake_MementoWrite(store, store.m_Root));
    cls_WriteVisitor field(root, slot, nullptr, &e);
    e.DBWrite(field);
  }
  fake_Record& record = *store.m_Root.m_Children["err"];
  EXPECT_EQ(fake_Format(record.m_Values["m_Msg"]), "s:" + product);
  EXPECT_EQ(record.m_Enums["m_Err"], 1);

  // A text that differs from the current one shows that reading replaces the shared text and does
  // not append to it.
  record.m_Values["m_Msg"] = std::string("stored text");
  {
    cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
    cls_ReadVisitor field(root, slot);
    std::unique_ptr<nex_Exception> read(
        static_cast<nex_Exception*>(registrar.ConstGet(0x1f0009).Ctor(field)));
    auto const& oom = dynamic_cast<nex_OutOfMemoryException const&>(*read);
    EXPECT_EQ(oom.GetErr(), nex_OutOfMemoryErr_Limit);
    EXPECT_EQ(oom.GetUid().GetEntry(), e.GetUid().GetEntry());
    EXPECT_EQ(oom.GetOwnUid().GetEntry(), e.GetOwnUid().GetEntry());
  }
  EXPECT_EQ(Journal(), "stored text");

  // Without the stored field the read still builds an exception, but the shared product text
  // becomes "0".
  record.m_Values.erase("m_Msg");
  {
    cls_ReadVisitor root(new fake_MementoRead(store, store.m_Root));
    cls_ReadVisitor field(root, slot);
    registrar.ConstGet(0x1f0009).Delete(registrar.ConstGet(0x1f0009).Ctor(field));
  }
  EXPECT_EQ(Journal(), "0");
}

TEST_F(OutOfMemory, OutsideTheFacilityTheSharedTextsAreLeftAlone) {
  std::string fresh = Journal();
  int counter = 0;
  nex_finalize(counter);
  EXPECT_EQ(nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric(), nullptr);
  // While the facility is down the message has nothing to extend: AsString is empty, and "x" does
  // not turn up after the restart.
  nex_OutOfMemoryException e(atr_String("x"), nex_OutOfMemoryErr_Memory);
  EXPECT_STREQ(e.AsString().c_str(), "");
  nex_initialize(counter);
  EXPECT_EQ(Journal(), fresh);
}

TEST_F(OutOfMemory, HolderUnsharesByCloning) {
  nex_OutOfMemoryExceptionCow a(new nex_OutOfMemoryException(nex_OutOfMemoryErr_Limit));
  // The copy shares one object with the first holder. The non-const Get clones it, with the same
  // error code and own uid, and leaves the first holder as sole owner with a count of 1.
  nex_OutOfMemoryExceptionCow b(a);
  EXPECT_EQ(&b.ConstGet(), &a.ConstGet());
  nex_OutOfMemoryException& mine = b.Get();
  EXPECT_NE(&mine, &a.ConstGet());
  EXPECT_EQ(mine.GetErr(), nex_OutOfMemoryErr_Limit);
  EXPECT_EQ(mine.GetOwnUid().GetEntry(), a.ConstGet().GetOwnUid().GetEntry());
  EXPECT_EQ(a.GetCount(), 1u);
}

TEST(NexStartup, OnlyTheFirstAndLastCallsMoveTheCounter) {
  int counter = 0;
  atr_String* generic = nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric();
  // The facility is already up, so this call and the finalize that pairs with it leave the counter
  // at 0 and the texts at the same address. The next finalize is the last one and gives -1; the
  // closing initialize restores the facility for tests that run later.
  nex_initialize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric(), generic);
  nex_finalize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric(), generic);
  nex_finalize(counter);
  EXPECT_EQ(counter, -1);
  EXPECT_EQ(nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric(), nullptr);
  nex_initialize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_NE(nex_OutOfMemoryException::GetOutOfMemoryMsgGeneric(), nullptr);
}

}  // namespace
