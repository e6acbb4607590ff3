/*
 * Checks the casting rules between the exception classes by numeric type code, and the lookups in
 * the class registrar. Code ties each class to its number, and the Check templates expand over
 * every target and source pair and compare the run-time answer with the compiler's own view of the
 * hierarchy. The other tests cover the names in the type table, the exception a failed reference
 * cast raises, and the texts of failed lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "cls/cls_MetadataRegistrar.h"
#include "nex/nex_AssertException.h"
#include "nex/nex_BadCastException.h"
#include "nex/nex_CommandException.h"
#include "nex/nex_ExitException.h"
#include "nex/nex_InvalidObjException.h"
#include "nex/nex_OutOfMemoryException.h"
#include "nex/nex_SystemErrorException.h"
#include "nex/nex_TextException.h"
#include "nex/nex_TypeTable.h"
#include "typ/typ_ArchCompTable.h"

namespace {

// Declared without a body, so a class that is put in All without a NEX_CODE row fails to compile
// instead of getting a wrong number.
template <class T>
struct Code;
#define NEX_CODE(T, c) \
  template <>          \
  struct Code<T> {     \
    static constexpr unsigned value = c; \
  };
// The numbers are spelled out rather than taken from TypeId(), which keeps the expectation
// independent of the classes under test.
NEX_CODE(nex_Exception, 0x1f0001)
NEX_CODE(nex_TextException, 0x1f0002)
NEX_CODE(nex_CommandException, 0x1f0003)
NEX_CODE(nex_AssertException, 0x1f0004)
NEX_CODE(nex_BadCastException, 0x1f0005)
NEX_CODE(nex_ExitException, 0x1f0006)
NEX_CODE(nex_InvalidObjException, 0x1f0007)
NEX_CODE(nex_SystemErrorException, 0x1f0008)
NEX_CODE(nex_OutOfMemoryException, 0x1f0009)
#undef NEX_CODE

template <class... T>
struct TypeList {};

using All = TypeList<nex_Exception, nex_TextException, nex_CommandException, nex_AssertException,
                     nex_BadCastException, nex_ExitException, nex_InvalidObjException, nex_SystemErrorException,
                     nex_OutOfMemoryException>;

template <class Target, class Source>
void CheckPair() {
  // A cast is allowed when the target is the source class itself or a base of it: nex_Exception
  // from nex_TextException passes, the reverse does not. The extra parentheses keep the comma of
  // the template arguments from splitting the macro argument.
  EXPECT_EQ(nex_canDynamicCastPtr(Code<Target>::value, Code<Source>::value), (std::is_base_of_v<Target, Source>))
      << std::hex << Code<Target>::value << " from " << Code<Source>::value;
}

template <class Target, class... Sources>
void CheckTarget(TypeList<Sources...>) {
  (CheckPair<Target, Sources>(), ...);
}

// Expands over the targets, and CheckTarget over the sources, so the nine classes give 81 pairs.
template <class... Targets>
void CheckAll(TypeList<Targets...>) {
  (CheckTarget<Targets>(All()), ...);
}

TEST(CastChecks, PointerCastFollowsTheClassHierarchy) { CheckAll(All()); }

TEST(CastChecks, TypeTableNamesEveryRow) {
  char const* const names[] = {"nex_Exception",        "nex_TextException",       "nex_CommandException",
                               "nex_AssertException",  "nex_BadCastException",    "nex_ExitException",
                               "nex_InvalidObjException", "nex_SystemErrorException", "nex_OutOfMemoryException"};
  // Rows count from 1 and the array from 0, hence row - 1.
  for (unsigned row = 1; row <= 9; ++row) EXPECT_STREQ(typ_ArchCompTable::GetName(0x1f0000 | row), names[row - 1]);
}

TEST(CastChecks, ReferenceCastRaisesABadCastAtTheCallersLocation) {
  EXPECT_TRUE(nex_canDynamicCastRef(0x1f0001, 0x1f0002, "nex/caller.cpp", 3));
  try {
    // The target comes first in the call, but the message names the source first. The two classes
    // are siblings under nex_Exception, so neither converts to the other.
    nex_canDynamicCastRef(0x1f0002, 0x1f0003, "nex/caller.cpp", 31);
    FAIL() << "no exception";
  } catch (nex_Exception& e) {
    EXPECT_EQ(e.DynTypeId(), 0x1f0005u);
    EXPECT_STREQ(e.AsString().c_str(), "Bad Cast: From `nex_CommandException' To 'nex_TextException'.");
    EXPECT_STREQ(e.GetFromFile().c_str(), "nex/caller.cpp");
    EXPECT_EQ(e.GetFromLine(), 31);
  }
}

TEST(CastChecks, RegistrarLookupsOfAbsentKeysRaise) {
  cls_ClassRegistrar& r = cls_MetadataRegistrar::Instance().GetRegistrar(2);
  // The lambdas capture nothing, so they convert to plain function pointers. The version lookup
  // reports ConstGet in its text because it fails there, and the third case uses a known class
  // with a version that is not declared.
  struct {
    char const* m_What;
    void (*m_Lookup)(cls_ClassRegistrar&);
    char const* m_Text;
  } const cases[] = {
      {"ConstGet", [](cls_ClassRegistrar& g) { g.ConstGet(0x1f00ffu); },
       "cls_ClassRegistrar::ConstGet failed: Class INVALID TYPE is not declared in metadata."},
      {"GetLastClassVersionNumber", [](cls_ClassRegistrar& g) { g.GetLastClassVersionNumber(0x1f00ffu); },
       "cls_ClassRegistrar::ConstGet failed: Class INVALID TYPE is not declared in metadata."},
      {"GetClassMetadata", [](cls_ClassRegistrar& g) { g.GetClassMetadata(0x1f0002u, 12); },
       "cls_ClassRegistrar::GetClassMetadata failed: Class nex_TextException/Version 12 is not declared in "
       "metadata."},
      {"GetClassID", [](cls_ClassRegistrar& g) { g.GetClassID(cow_String("no_such_class")); },
       "cls_ClassRegistrar::GetClassID failed: Class ID can't be retrieved from class name no_such_class."},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_What);
    try {
      c.m_Lookup(r);
      ADD_FAILURE() << "no exception";
    } catch (nex_TextException& e) {
      EXPECT_STREQ(e.AsString().c_str(), c.m_Text);
      // The location is that of the registrar's source, not of the caller. The line is only
      // required to be positive, so edits to that source do not break the test.
      EXPECT_STREQ(e.GetFromFile().c_str(), "nex/impl/nex_TypeTable.cpp");
      EXPECT_GT(e.GetFromLine(), 0);
    }
  }
  EXPECT_EQ(r.GetClassID(cow_String("nex_TextException")), 0x1f0002u);
  EXPECT_EQ(r.GetLastClassVersionNumber(0x1f0009u), 871);
}

}  // namespace
