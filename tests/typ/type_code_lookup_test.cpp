/*
 * Looks up type codes in small tables registered per facility and checks the name, kind, parent
 * and ancestry that come back. A code carries its facility in the upper 16 bits and its row below
 * them, and a parent is itself a code, so chains can cross facilities. The fixture initializes the
 * library before it inserts tables, because an insert without slots is dropped. The lifecycle test
 * runs without the fixture to see the slots appear and vanish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typ/typ_ArchCompTable.h"
#include "typ/typ_initialize.h"

namespace {

// Facility 31 (0x1F), row 1: the "nex_Exception" row once SetUp has registered s_NexRows under 31.
constexpr unsigned e_NexException = 0x1F0001;
constexpr unsigned e_NexTextException = 0x1F0002;
constexpr unsigned e_UtiIOError = 0x20001;
constexpr unsigned e_UtiPreCheck = 0x20002;
constexpr unsigned e_UtiCoord = 0x20003;
constexpr unsigned e_UtiPlaceholder = 0x20004;
constexpr unsigned e_CowString = 0x1A0001;
constexpr unsigned e_CowObjValue = 0x1A0002;  // a value type whose chain reaches typ_obj
constexpr unsigned e_Unregistered = 0x3E70001;  // facility 999 has no table

// The columns are kind, parent code and name, and the position in the array is the row number, so
// inserting a row in the middle changes what the codes above mean. Row 0 has a null name.
const typ_Entry s_NexRows[] = {
    {0, 0, nullptr},
    {4, 1, "nex_Exception"},
    {4, e_NexException, "nex_TextException"},
};
// Row 2 starts a chain through two facilities: 0x20002 to 0x20001 to 0x1F0001 to 1.
const typ_Entry s_UtiRows[] = {
    {0, 0, nullptr},
    {4, e_NexException, "uti_IOErrorException"},
    {4, e_UtiIOError, "uti_PreCheckFileException"},
    {7, 1, "uti_Coord3D"},
    {2, 0, nullptr},
};
const typ_Entry s_CowRows[] = {
    {0, 0, nullptr},
    {7, 1, "cow_String"},
    {7, 3, "cow_ObjValue"},
};

// A facility whose table is longer than the 4096 rows a code can address.
std::vector<typ_Entry> longTable() {
  // Row 4095 is the last one a code can reach. Row 4096 has a name of its own, so a lookup that
  // compared only with the table length would return it.
  std::vector<typ_Entry> rows(4100, typ_Entry{0, 1, nullptr});
  rows[4095] = {4, 1, "row 4095"};
  rows[4096] = {4, 1, "row 4096"};
  return rows;
}

// GetName can return null, from which no std::string may be built, so null gets a text of its own.
std::string nameOf(unsigned code) {
  char const* name = typ_ArchCompTable::GetName(code);
  return name ? name : "(null)";
}

class TypeCodeTable : public ::testing::Test {
 protected:
  void SetUp() override {
    typ_initialize(m_Counter);
    typ_ArchCompTable::InsertEntry(31, typ_ArchCompEntry(s_NexRows, 3));
    typ_ArchCompTable::InsertEntry(2, typ_ArchCompEntry(s_UtiRows, 5));
    typ_ArchCompTable::InsertEntry(26, typ_ArchCompEntry(s_CowRows, 3));
    typ_ArchCompTable::InsertEntry(40, typ_ArchCompEntry(m_Long.data(), static_cast<unsigned>(m_Long.size())));
  }
  void TearDown() override { typ_finalize(m_Counter); }

  int m_Counter = 0;
  // Kept as a member because the table is handed over by pointer: the rows stay alive until after
  // TearDown.
  std::vector<typ_Entry> m_Long = longTable();
};

// Three different failures are told apart. A facility without a slot, such as 1024, is an invalid
// facility; 1023 has a slot but no table, so tables are missing; a row past the table is an
// invalid type. In 0x1F1001 the row is 4097, which cut to twelve bits would wrongly find row 1.
TEST_F(TypeCodeTable, NamesBuiltInsRowsAndSentinels) {
  struct Case {
    unsigned code;
    char const* name;
  } const cases[] = {
      {1, "typ_none"},
      {2, "typ_any"},
      {3, "typ_obj"},
      {4, "typ_ado"},
      {0, "INVALID FACILITY"},
      {5, "INVALID FACILITY"},
      {0xFFFF, "INVALID FACILITY"},
      {(1024u << 16) | 1, "INVALID FACILITY"},
      {0xFFFF0001, "INVALID FACILITY"},
      {e_NexException, "nex_Exception"},
      {e_UtiPreCheck, "uti_PreCheckFileException"},
      {e_Unregistered, "MISSING TYPE TABLES"},
      {(1023u << 16) | 1, "MISSING TYPE TABLES"},
      {0x1F0000, "(null)"},
      {0x1F0003, "INVALID TYPE"},
      {0x1F1001, "INVALID TYPE"},
      {0x1F1000, "INVALID TYPE"},
      {(40u << 16) | 4095, "row 4095"},
      {(40u << 16) | 4096, "INVALID TYPE"},
      {(40u << 16) | 4099, "INVALID TYPE"},
  };
  for (Case const& c : cases) EXPECT_EQ(nameOf(c.code), c.name) << std::hex << c.code;
}

// Codes 1 and 2 are their own parents, so a walk up a chain has to stop at a repeated code and
// cannot wait for 0.
TEST_F(TypeCodeTable, KindAndParent) {
  struct Case {
    unsigned code;
    int kind;
    unsigned parent;
  } const cases[] = {
      {2, 1, 2},
      {3, 1, 2},
      {1, 0, 1},
      {4, 0, 1},
      {e_NexException, 4, 1},
      {e_UtiPreCheck, 4, e_UtiIOError},
      {e_CowString, 7, 1},
      {e_UtiPlaceholder, 2, 0},
      {e_Unregistered, 0, 1},
      {0x1F0009, 0, 1},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(typ_ArchCompTable::GetKind(c.code), c.kind) << std::hex << c.code;
    EXPECT_EQ(typ_ArchCompTable::GetParent(c.code), c.parent) << std::hex << c.code;
  }
}

// The chain of e_CowObjValue runs to 3 and then 2, where it stays, so 1 is not found. Parent 2 is
// refused as well, although the chain gets there, because the kind is 7. Code 2 accepts 1 although
// GetParent(2) is 2, so that answer does not come from the chain.
TEST_F(TypeCodeTable, IsParent) {
  struct Case {
    unsigned code;
    unsigned parent;
    bool expected;
  } const cases[] = {
      // Every code is its own parent, registered or not.
      {e_NexException, e_NexException, true},
      {e_Unregistered, e_Unregistered, true},
      {0, 0, true},
      {0xFFFF0001, 0xFFFF0001, true},
      {e_CowString, e_CowString, true},
      // An exception class: its chain, typ_any and typ_obj, but not its children.
      {e_UtiPreCheck, e_UtiIOError, true},
      {e_UtiPreCheck, e_NexException, true},
      {e_UtiPreCheck, 2, true},
      {e_UtiPreCheck, 3, true},
      {e_UtiPreCheck, 1, true},
      {e_UtiPreCheck, e_NexTextException, false},
      {e_NexException, e_UtiIOError, false},
      // Value types never have typ_any, and typ_obj only through their chain.
      {e_CowString, 2, false},
      {e_CowString, 3, false},
      {e_CowString, 1, true},
      {e_UtiCoord, 3, false},
      {e_CowObjValue, 3, true},
      {e_CowObjValue, 2, false},
      {e_CowObjValue, 1, false},
      // The built-ins.
      {2, 1, true},
      {3, 1, false},
      {2, 3, true},
      {3, 2, true},
      {3, e_NexException, false},
      {1, 2, true},
      // Codes outside every table read a sentinel row: kind 0, parent 1.
      {e_Unregistered, 2, true},
      {e_Unregistered, 3, true},
      {e_Unregistered, 1, true},
      {e_Unregistered, e_NexException, false},
      {0x1F0009, 3, true},
  };
  for (Case const& c : cases)
    EXPECT_EQ(typ_ArchCompTable::IsParent(c.code, c.parent), c.expected)
        << std::hex << c.code << " parent " << c.parent;
}

TEST_F(TypeCodeTable, InsertReplacesAndIgnoresNumbersWithoutSlot) {
  typ_ArchCompTable::InsertEntry(31, typ_ArchCompEntry(s_CowRows, 3));
  EXPECT_EQ(nameOf(e_NexException), "cow_String");
  // An empty entry clears the slot again but leaves the facility number valid.
  typ_ArchCompTable::InsertEntry(31, typ_ArchCompEntry());
  EXPECT_EQ(nameOf(e_NexException), "MISSING TYPE TABLES");

  // Numbers past the slot table store nothing (the sanitizer build catches a write).
  for (unsigned short facility : {1024, 1025, 0xFFFF}) {
    typ_ArchCompTable::InsertEntry(facility, typ_ArchCompEntry(s_NexRows, 3));
    // Without the cast the shift would be done in int, which 0xFFFF << 16 overflows.
    EXPECT_EQ(nameOf((unsigned(facility) << 16) | 1), "INVALID FACILITY");
  }
}

TEST(TypeCodeLifecycle, SlotsExistFromFirstInitializeToLastFinalize) {
  int counter = 0;
  typ_initialize(counter);
  EXPECT_EQ(counter, 1);
  typ_ArchCompTable::InsertEntry(31, typ_ArchCompEntry(s_NexRows, 3));

  // A nested start leaves the caller's counter at 1, yet it needs a finalize of its own: the first
  // finalize below keeps the tables, the second drops them.
  typ_initialize(counter);
  EXPECT_EQ(counter, 1);
  typ_finalize(counter);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(nameOf(e_NexException), "nex_Exception");

  typ_finalize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(nameOf(e_NexException), "INVALID FACILITY");
  EXPECT_EQ(nameOf(1), "typ_none");
  // With no slots the code reads as a sentinel of kind 0, for which typ_any counts as a parent.
  EXPECT_TRUE(typ_ArchCompTable::IsParent(e_NexException, 2));
  typ_ArchCompTable::InsertEntry(31, typ_ArchCompEntry(s_NexRows, 3));
  EXPECT_EQ(nameOf(e_NexException), "INVALID FACILITY");

  // A new start begins from empty slots.
  typ_initialize(counter);
  // The changed message shows that the slots are back and the earlier table is gone.
  EXPECT_EQ(nameOf(e_NexException), "MISSING TYPE TABLES");
  typ_finalize(counter);
  EXPECT_EQ(counter, 0);
}

}  // namespace
