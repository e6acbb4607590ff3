/*
 * Checks what starting the uti facility puts into the class metadata registrar and the type table,
 * and how its shares are counted. The expected classes stand in one table, which ExpectRegistered
 * compares with both stores; it runs after the normal start-up and again after a restart. The last
 * test takes the whole facility down and up, so it must end with the share it found, because the
 * state belongs to the process and not to the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cls/cls_MetadataRegistrar.h"
#include "nex/nex_CommandException.h"
#include "nex/nex_TypeTable.h"
#include "typ/typ_ArchCompTable.h"
#include "uti/uti_CmdFailedException.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_InterruptedException.h"
#include "uti/uti_OdmException.h"
#include "uti/uti_PreCheckFileException.h"
#include "uti/uti_XypException.h"
#include "uti/uti_initialize.h"
#include "uti_library_test.h"

namespace {

class FacilityRegistration : public UtiLibraryTest {};

cls_ClassRegistrar& Registrar(int index) { return cls_MetadataRegistrar::Instance().GetRegistrar(index); }

struct Registered {
  uint32_t m_Id;
  uint32_t m_Base;
  char const* m_Name;
  int32_t m_Version;
  // The comparison goes element by element, so the order counts. "m_ErrorNo/1/5" is the field
  // m_ErrorNo with id 1 and type 5.
  std::vector<std::string> m_Fields;  // name/id/kind, in name order
};

// A row lists only the fields its class adds. uti_PreCheckFileException has just m_Reason here and
// reaches the three fields of uti_IOErrorException through its base id 0x20019.
std::vector<Registered> const s_Classes = {
    {0x20019, 0x1f0003, "uti_IOErrorException", 800, {"m_ErrorNo/1/5", "m_FuncData/2/11", "m_Function/0/11"}},
    {0x2001A, 0x1f0001, "uti_CmdFailedException", 800, {"m_Value/-1/5"}},
    {0x2001B, 0x1f0001, "uti_InterruptedException", 800, {"m_Value/-1/5"}},
    {0x2001F,
     0x1f0003,
     "uti_XypException",
     800,
     {"m_ArgStr1/2/11", "m_ArgStr2/3/11", "m_Function/0/12", "m_XypError/1/5"}},
    {0x20020,
     0x1f0003,
     "uti_OdmException",
     800,
     {"m_ArgStr1/2/11", "m_ArgStr2/3/11", "m_ErrorNo/1/5", "m_Location/0/11"}},
    {0x20021, 0x20019, "uti_PreCheckFileException", 889, {"m_Reason/0/5"}},
};

// Turns the attribute tree into strings that can be compared at once with a row's m_Fields. Size
// and collection are the same for all the fields, so they are checked here and kept out of the
// strings.
std::vector<std::string> Fields(cls_ClassMetadata const& md) {
  std::vector<std::string> fields;
  cls_AttributeTreeIterator it(md.GetAttributes());
  for (it.First(); !it.IsDone(); it.Next()) {
    cls_AttributeMetadata const& a = it.CurrentValue();
    EXPECT_EQ(a.GetSize(), 1u);
    EXPECT_EQ(a.GetCollection(), cls_NoCollection);
    fields.push_back(std::string(a.GetField().GetName().c_str()) + "/" + std::to_string(a.GetField().GetId()) + "/" +
                     std::to_string(a.GetType()));
  }
  return fields;
}

void ExpectRegistered() {
  for (Registered const& c : s_Classes) {
    SCOPED_TRACE(c.m_Name);
    // A missing class ends the function here, before ConstGet is asked for it. ASSERT needs a void
    // function, which is why this one returns nothing.
    ASSERT_TRUE(Registrar(2).ClassIsPresent(c.m_Id));
    EXPECT_FALSE(Registrar(0).ClassIsPresent(c.m_Id));
    EXPECT_FALSE(Registrar(1).ClassIsPresent(c.m_Id));
    cls_ClassMetadata const& md = Registrar(2).ConstGet(c.m_Id);
    EXPECT_STREQ(md.GetClassName().c_str(), c.m_Name);
    EXPECT_EQ(md.GetVersion(), c.m_Version);
    EXPECT_EQ(md.GetBaseClassId(), c.m_Base);
    // The lookup must work the other way as well, from name to id.
    EXPECT_EQ(Registrar(2).GetClassID(cow_String(c.m_Name)), c.m_Id);
    EXPECT_EQ(Fields(md), c.m_Fields);
    // The type table gives each class the parent its metadata names.
    EXPECT_STREQ(typ_ArchCompTable::GetName(c.m_Id), c.m_Name);
    EXPECT_EQ(typ_ArchCompTable::GetParent(c.m_Id), c.m_Base);
    EXPECT_EQ(typ_ArchCompTable::GetKind(c.m_Id), 4);
  }
}

TEST_F(FacilityRegistration, StartUpRegistersTheSixClassesInRegistrarTwoOnly) { ExpectRegistered(); }

TEST_F(FacilityRegistration, TypeTableGivesTheExceptionChainAndTheReservedRows) {
  // Holds across two steps: 0x20021 has the parent 0x20019, whose parent is 0x1f0003. IsParent
  // takes the child first, while nex_canDynamicCastPtr below takes the base first.
  EXPECT_TRUE(typ_ArchCompTable::IsParent(0x20021, 0x1f0003));
  EXPECT_TRUE(nex_canDynamicCastPtr(nex_CommandException::TypeId(), uti_PreCheckFileException::TypeId()));
  EXPECT_FALSE(typ_ArchCompTable::IsParent(0x20019, 0x20021));
  EXPECT_FALSE(typ_ArchCompTable::IsParent(0x2001A, 0x1f0003));
  struct {
    unsigned m_Code;
    int m_Kind;
    char const* m_Name;
  } const rows[] = {
      {0x2001C, 7, "uti_Coord3D"}, {0x2001D, 7, "uti_CoordCont3D"}, {0x2001E, 7, "uti_1DArrayListCoord"},
      {0x20003, 2, nullptr},       {0x20005, 0, nullptr},           {0x20018, 2, nullptr},
  };
  for (auto const& r : rows) {
    SCOPED_TRACE(r.m_Code);
    EXPECT_EQ(typ_ArchCompTable::GetKind(r.m_Code), r.m_Kind);
    char const* name = typ_ArchCompTable::GetName(r.m_Code);
    // A std::string must not be built from a null pointer, so a row without a name is compared as
    // "(none)".
    EXPECT_EQ(std::string(name ? name : "(none)"), std::string(r.m_Name ? r.m_Name : "(none)"));
  }
  EXPECT_EQ(typ_ArchCompTable::GetParent(0x20000), 1u);
  EXPECT_EQ(typ_ArchCompTable::GetParent(0x2001E), 1u);
  // The rows run from 0x20000 to 0x20021, so 0x20022 is the first code past the end.
  EXPECT_STREQ(typ_ArchCompTable::GetName(0x20022), "INVALID TYPE");  // 34 rows
}

// The library holds one share of the facility. Taking it away brings the
// facility down, so that the test sees the first initialise and the last
// finalise; the share is given back at the end.
TEST_F(FacilityRegistration, OnlyTheFirstInitialiseAndTheLastFinaliseWork) {
  // The counter tells whether a call did the work: it moves by one for the first initialise or the
  // last finalise and otherwise stays. Going from 0 to -1 shows that this was the last share.
  int library = 0;
  uti_finalize(library);
  ASSERT_EQ(library, -1);
  // Down: a registration taken away stays away.
  typ_ArchCompTable::InsertEntry(2, typ_ArchCompEntry());
  // An empty table gives this text for a code that was valid before, unlike the "INVALID TYPE" of
  // a code past the end.
  EXPECT_STREQ(typ_ArchCompTable::GetName(0x20021), "MISSING TYPE TABLES");

  // Starting from 5 shows that the calls add and subtract one and do not set a fixed value.
  int counter = 5;
  uti_initialize(counter);
  EXPECT_EQ(counter, 6);
  EXPECT_STREQ(typ_ArchCompTable::GetName(0x20021), "uti_PreCheckFileException");
  ExpectRegistered();  // registered again: the registrar keeps one of each

  // A second share: the counter stays at 6, and the finalise that follows only gives this share
  // back.
  uti_initialize(counter);
  EXPECT_EQ(counter, 6);
  uti_finalize(counter);
  EXPECT_EQ(counter, 6);
  int probe = 0;
  uti_initialize(probe);
  EXPECT_EQ(probe, 0);  // still up
  // The probe's share must go back first, or the finalise below would not be the last one.
  uti_finalize(probe);

  uti_finalize(counter);
  EXPECT_EQ(counter, 5);
  // The registrations outlive the facility.
  EXPECT_STREQ(typ_ArchCompTable::GetName(0x20021), "uti_PreCheckFileException");
  EXPECT_TRUE(Registrar(2).ClassIsPresent(0x20021));

  // Brings the facility up for the tests that follow; the counter returns from -1 to 0.
  uti_initialize(library);
  EXPECT_EQ(library, 0);
}

}  // namespace
