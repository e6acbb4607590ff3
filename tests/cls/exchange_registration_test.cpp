/*
 * Checks that library start-up registers the metadata of the two text values, and that the
 * registered adapters can build and delete such values. The first test goes through the shared
 * registrars with paired start and finish calls; the second fills a registrar of its own.
 */
#include <gtest/gtest.h>

#include "cls/cls_ClassMetadataList.h"
#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_initialize.h"
#include "cls/cls_xpString.h"
#include "cls/cls_xpTrString.h"
#include "cow/cow_ListIter.h"
#include "typ/typ_initialize.h"

namespace {

int Classes(cls_ClassRegistrar const& registrar) { return registrar.GetHistoryMDList().Length(); }

TEST(ExchangeRegistration, FirstStartRegistersTheTwoTextValuesInRegistrarTwo) {
  // The same counter is passed to every start and finish call in this test.
  int counter = 0;
  typ_initialize(counter);
  cls_initialize(counter);
  cls_ClassRegistrar const& registrar = cls_MetadataRegistrar::Instance().GetRegistrar(2);
  struct Expected {
    uint32_t m_Id;
    char const* m_Name;
  } const expected[] = {{0x1a0001, "cow_String"}, {0x1a0007, "atr_String"}};
  for (Expected const& e : expected) {
    SCOPED_TRACE(e.m_Name);
    ASSERT_TRUE(registrar.ClassIsPresent(e.m_Id));
    cls_ClassMetadata const& md = registrar.ConstGet(e.m_Id);
    EXPECT_STREQ(md.GetClassName().c_str(), e.m_Name);
    EXPECT_EQ(md.GetVersion(), 800);
    EXPECT_EQ(md.GetBaseClassId(), 1u);
    EXPECT_EQ(md.MaxFieldID(), -1) << "no attributes";
    EXPECT_EQ(registrar.GetClassID(cow_String(e.m_Name)), e.m_Id);
  }
  EXPECT_FALSE(cls_MetadataRegistrar::Instance().GetRegistrar(0).ClassIsPresent(0x1a0001));
  EXPECT_FALSE(cls_MetadataRegistrar::Instance().GetRegistrar(1).ClassIsPresent(0x1a0007));

  int const before = Classes(registrar);
  cls_initialize(counter);
  EXPECT_EQ(Classes(registrar), before) << "a second start registers nothing";
  // Two finish calls match the two starts of cls, and typ, started first, is finished last.
  cls_finalize(counter);
  cls_finalize(counter);
  typ_finalize(counter);
}

// The adapters build a value from a reader and destroy it.
TEST(ExchangeRegistration, AdaptersReadAndDeleteValues) {
  // A local registrar keeps this test independent of library start-up and of the shared
  // registrars.
  cls_ClassRegistrar registrar;
  cls_xpString::InitClassMetadata(registrar);
  cls_xpTrString::InitClassMetadata(registrar);
  cls_ReadVisitor visitor(static_cast<cls_MementoRead*>(nullptr));
  for (uint32_t id : {0x1a0001u, 0x1a0007u}) {
    cls_ClassMetadata const& md = registrar.ConstGet(id);
    void* object = md.Ctor(visitor);
    ASSERT_NE(object, nullptr);
    // Ctor returns an untyped pointer, so the object has to be deleted through the same metadata
    // that built it.
    md.Delete(object);
  }
}

}  // namespace
