/*
 * Checks how the printing writer compares the collection type a caller expects with the one
 * registered for a field. The fixture registers a class with two collection fields, and the tests
 * ask for matching, differing, missing and unregistered cases. Complaints go to stderr, while the
 * printer's output stays untouched, so the two streams are captured separately. The last test
 * sends the same check through visitors.
 */
#include <gtest/gtest.h>

#include <string>

#include "printout_support.h"

namespace {

class CollectionTypeCheckTest : public PrintoutTest {
 protected:
  CollectionTypeCheckTest() {
    cls_ClassMetadata& md = m_Registrar.CreateClassMD("test_Holder", kHolderId, 1, nullptr, 1);
    md.AddAttribute(cls_FieldHandle("table", -1), cls_AttrNone, 1, static_cast<cls_CollectionType>(93));
    md.AddAttribute(cls_FieldHandle("names", -1), cls_AttrNone, 1, static_cast<cls_CollectionType>(54));
  }

  // What the check writes to stderr; the printer gets nothing from it.
  std::string Check(unsigned classId, int expected, char const* field) {
    pdc_PPerrMementoWrite writer(m_Registrar, classId, &Printer());
    // Drops whatever the writer printed when it was made, so that the empty capture below speaks
    // for the check alone.
    m_Capture.Take();
    ::testing::internal::CaptureStderr();
    writer.CheckCollectionType(static_cast<cls_CollectionType>(expected), cow_String(field));
    std::string const err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_Capture.Take(), "");
    return err;
  }

  static constexpr unsigned kHolderId = 0x7110;
};

// Codes need not be equal to match: the field registered as 93 passes a check for 2, whereas 54
// against 53 is reported.
TEST_F(CollectionTypeCheckTest, MatchingCodePrintsNothing) { EXPECT_EQ(Check(kHolderId, 2, "table"), ""); }

TEST_F(CollectionTypeCheckTest, MismatchPrintsTheErrorLine) {
  EXPECT_EQ(Check(kHolderId, 53, "names"), "Error in collections types have: 54 looking for: 53 names\n");
}

// A field without an attribute has collection 0.
TEST_F(CollectionTypeCheckTest, FieldWithoutAttributeCountsAsNoCollection) {
  EXPECT_EQ(Check(kHolderId, 54, "absent"), "Error in collections types have: 0 looking for: 54 absent\n");
}

TEST_F(CollectionTypeCheckTest, UnregisteredClassIsReportedInHex) {
  // The id prints in lowercase hex without a 0x prefix.
  EXPECT_EQ(Check(0xabc123, 54, "names"), "class not registered  abc123 \n");
}

// Through the visitors: the collection's own visitor sends the check to the
// memento of the object that owns the field.
TEST_F(CollectionTypeCheckTest, VisitorSendsTheCheckToTheOwningObjectsWriter) {
  ::testing::internal::CaptureStderr();
  std::string const out = Printout(kHolderId, [](cls_WriteVisitor const& v) {
    if (!v.StartWrite(kHolderId, cls_Uid())) return;
    cls_WriteVisitor list(v, cls_FieldHandle("names", -1), nullptr, nullptr);
    // The list opens under a class id of its own, yet the check must find "names" in test_Holder.
    // With no elements written, the holder's trailer lands on the same line as the field name.
    if (!list.StartWrite(0x230001, cls_Uid())) return;
    list.CheckCollectionType(static_cast<cls_CollectionType>(53));
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error in collections types have: 54 looking for: 53 names\n");
  EXPECT_EQ(out,
            "\n"
            "<< CLASS NAME: test_Holder\n"
            "  names: >>\n");
}

}  // namespace
