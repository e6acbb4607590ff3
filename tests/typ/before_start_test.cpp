/*
 * Checks, in a child process that has not initialised typ, that lookups give fallback answers and
 * that inserts and flag changes have no effect; the number of failed checks becomes the exit
 * status, so 0 means success.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "typ/typ_ArchCompTable.h"
#include "typ/typ_DebugFlags.h"

namespace {

const typ_Entry s_Rows[] = {{0, 0, nullptr}, {4, 1, "nex_Exception"}};

// Runs in a fresh process in which typ has never been initialised.
int checkBeforeFirstStart() {
  int failures = 0;
  auto check = [&](bool ok, char const* what) {
    if (!ok) {
      std::fprintf(stderr, "failed: %s\n", what);
      ++failures;
    }
  };
  check(std::strcmp(typ_ArchCompTable::GetName(0x1F0001), "INVALID FACILITY") == 0, "GetName of a facility code");
  check(std::strcmp(typ_ArchCompTable::GetName(2), "typ_any") == 0, "GetName of a built-in");
  // 0x1F0001 is facility 31 (0x1F) in the upper 16 bits and entry 1 below. Had the rows been
  // stored, the next lookup would find "nex_Exception".
  typ_ArchCompTable::InsertEntry(31, typ_ArchCompEntry(s_Rows, 2));
  check(std::strcmp(typ_ArchCompTable::GetName(0x1F0001), "INVALID FACILITY") == 0, "InsertEntry stores nothing");
  check(typ_ArchCompTable::GetKind(0x1F0001) == 0 && typ_ArchCompTable::GetParent(0x1F0001) == 1, "sentinel row");
  check(typ_ArchCompTable::IsParent(0x1F0001, 3), "IsParent of an unknown code");
  check(!typ_DebugFlags::ParseDebugFlags("uti=1"), "ParseDebugFlags finds no name");
  check(!typ_DebugFlags::SetDebugFlags("uti", 1), "SetDebugFlags finds no name");
  check(typ_DebugFlags::GetDebugFlags(2u) == 0, "level untouched");
  check(typ_DebugFlags::GetDebugFacilityName(2) == nullptr, "no names yet");
  return failures;
}

TEST(TypBeforeStart, TablesAnswerAsEmptyAndStoreNothing) {
  // The child starts the program again, so it does not inherit tables that an earlier test
  // initialised.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(checkBeforeFirstStart()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
