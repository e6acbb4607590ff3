/*
 * Checks that starting and stopping the whole library brings each facility up and down by use
 * count. The table of initialise/finalise pairs drives the tests: one helper probes a single pair
 * through its counter, another joins the names of the pairs that are up, and the tests compare
 * that text with the full list or with nothing. A registration in typ's table gives a second sign
 * of the library's state. Starts and stops must balance within a test, since the next one assumes
 * everything is down.
 */
#include <gtest/gtest.h>

#include <string>

#include "bio/bio_initialize.h"
#include "cam/cam_initialize.h"
#include "cls/cls_initialize.h"
#include "cow/cow_initialize.h"
#include "mrm/mrm_initialize.h"
#include "nex/nex_initialize.h"
#include "pdc/pdc_initialize.h"
#include "pnt/pnt_initialize.h"
#include "rgx/rgx_initialize.h"
#include "thr/thr_initialize.h"
#include "typ/typ_ArchCompTable.h"
#include "typ/typ_initialize.h"
#include "uti/UTI_Plintor.h"
#include "uti/uti_initialize.h"
#include "utl/utl_initialize.h"
#include "vessik/UTI_Vessik.h"

// Every test leaves the library and every facility down: the use counts are
// process-wide.
namespace {

struct Pair {
  char const* name;
  void (*initialize)(int&);
  void (*finalize)(int&);
};

// The order counts: upPairs() walks this table and its result is compared as text with s_All, so
// both must name the same pairs in the same order.
const Pair s_Pairs[] = {
    {"UTI_Vessik", UTI_Vessik_initialize, UTI_Vessik_finalize},
    {"typ", typ_initialize, typ_finalize},
    {"thr", thr_initialize, thr_finalize},
    {"cam", cam_initialize, cam_finalize},
    {"pnt", pnt_initialize, pnt_finalize},
    {"mrm", mrm_initialize, mrm_finalize},
    {"bio", bio_initialize, bio_finalize},
    {"cow", cow_initialize, cow_finalize},
    {"cls", cls_initialize, cls_finalize},
    {"nex", nex_initialize, nex_finalize},
    {"rgx", rgx_initialize, rgx_finalize},
    {"pdc", pdc_initialize, pdc_finalize},
    {"utl", utl_initialize, utl_finalize},
    {"uti", uti_initialize, uti_finalize},
};

// A pair that is up only raises its count when initialised again; one that is
// down moves the caller's counter. The probe leaves the count as it found it.
bool isUp(Pair const& pair) {
  // Needs a count of zero or more. Below zero, initialising only brings the count back towards
  // zero without moving the counter, so the pair would read as up.
  int probe = 0;
  pair.initialize(probe);
  bool const up = probe == 0;
  pair.finalize(probe);
  return up;
}

std::string upPairs() {
  std::string up;
  for (Pair const& pair : s_Pairs)
    if (isUp(pair)) up += std::string(up.empty() ? "" : " ") + pair.name;
  return up;
}

// Must match s_Pairs name for name, with single blanks between.
std::string const s_All = "UTI_Vessik typ thr cam pnt mrm bio cow cls nex rgx pdc utl uti";

// Call this while UTI_Vessik is down; if it were up, the counter would stay at 0 and the expected
// rise would come out short.
int coreLibraryShare() {
  int counter = 0;
  UTI_Vessik_initialize(counter);
  int const share = counter;
  UTI_Vessik_finalize(counter);
  return share;
}

// Whether typ's slot table exists: a registration is readable only while it does.
bool typeTablesPresent() {
  static const typ_Entry rows[] = {{0, 0, nullptr}, {4, 1, "probe"}};
  // The high 16 bits of a type code select the entry and the low bits the row, so (600 << 16) | 1
  // leads to row 1, "probe".
  typ_ArchCompTable::InsertEntry(600, typ_ArchCompEntry(rows, 2));
  bool const present = std::string(typ_ArchCompTable::GetName((600u << 16) | 1)) == "probe";
  // An empty entry replaces the probe, so no later test can read it.
  typ_ArchCompTable::InsertEntry(600, typ_ArchCompEntry());
  return present;
}

TEST(LibraryStartUp, CountsEveryPairAndReturnsToTheStart) {
  int const expectedRise = 14 + coreLibraryShare();
  // The counter is moved relative to its start. With a share of 1 the rise is 15, so 7 goes to 22
  // and back.
  for (int start : {0, 7, -3}) {
    int counter = start;
    UTI_Plintor_initialize(counter);
    EXPECT_EQ(counter, start + expectedRise);
    EXPECT_EQ(upPairs(), s_All);
    EXPECT_TRUE(typeTablesPresent());

    UTI_Plintor_finalize(counter);
    EXPECT_EQ(counter, start);
    EXPECT_EQ(upPairs(), "");
    EXPECT_FALSE(typeTablesPresent());
  }
}

TEST(LibraryStartUp, TwoStartUpsNeedTwoTearDowns) {
  int counter = 0;
  UTI_Plintor_initialize(counter);
  int const afterFirst = counter;
  UTI_Plintor_initialize(counter);
  EXPECT_EQ(counter, afterFirst);

  UTI_Plintor_finalize(counter);
  EXPECT_EQ(counter, afterFirst);
  EXPECT_EQ(upPairs(), s_All);
  EXPECT_TRUE(typeTablesPresent());

  UTI_Plintor_finalize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(upPairs(), "");
  EXPECT_FALSE(typeTablesPresent());
}

TEST(LibraryStartUp, PairHeldByTheHostStaysUpAfterTearDown) {
  int const fullRise = 14 + coreLibraryShare();
  for (Pair const& held : s_Pairs) {
    int hostCounter = 0;
    held.initialize(hostCounter);
    EXPECT_EQ(hostCounter, 1) << held.name;

    int counter = 0;
    UTI_Plintor_initialize(counter);
    // The held pair is already up, so starting it again adds nothing: 14 instead of 15.
    EXPECT_EQ(counter, fullRise - 1) << held.name;
    UTI_Plintor_finalize(counter);
    EXPECT_EQ(counter, 0) << held.name;
    EXPECT_EQ(upPairs(), held.name);

    held.finalize(hostCounter);
    EXPECT_EQ(hostCounter, 0) << held.name;
    EXPECT_EQ(upPairs(), "") << held.name;
  }
}

TEST(LibraryStartUp, UnmatchedTearDownOnlyMovesTheCount) {
  int const fullRise = 14 + coreLibraryShare();
  int counter = 0;
  // The library's own count drops below zero here, but no facility is finalised.
  UTI_Plintor_finalize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(upPairs(), "");

  // The next start-up only brings the count back: no set-up work.
  UTI_Plintor_initialize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(upPairs(), "");
  EXPECT_FALSE(typeTablesPresent());

  UTI_Plintor_initialize(counter);
  EXPECT_EQ(counter, fullRise);
  EXPECT_EQ(upPairs(), s_All);
  EXPECT_TRUE(typeTablesPresent());

  UTI_Plintor_finalize(counter);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(upPairs(), "");
}

TEST(FacilityPairs, FollowTheUseCountedPattern) {
  for (Pair const& pair : s_Pairs) {
    int counter = 0;
    // The pair's use count runs 1, 2, 1, 0, -1, 0, 1, 0; the counter moves only between 0 and 1.
    int const steps[][2] = {
        // {+1 initialise / -1 finalise, counter afterwards}
        {+1, 1}, {+1, 1}, {-1, 1}, {-1, 0},
        {-1, 0},           // unmatched: count goes below zero
        {+1, 0},           // back to zero, no set-up
        {+1, 1}, {-1, 0},
    };
    for (auto const& step : steps) {
      (step[0] > 0 ? pair.initialize : pair.finalize)(counter);
      EXPECT_EQ(counter, step[1]) << pair.name;
      nex_formalize();
      uti_formalize();
    }
    EXPECT_FALSE(isUp(pair)) << pair.name;
  }
}

}  // namespace
