/*
 * Checks what the I/O tracker counts and which logs it writes, from the environment variables that
 * switch it on to the text of its files. A test sets the variables first, because the tracker
 * takes them up when its holder is created, then registers files and units under ids and reports
 * transfers against those ids. Finalize destroys the holder, which writes the summary and closes
 * the logs, so the tests read the files only after that call. Internal state is seen through
 * utl_IOTracker_Lvl0Probe while the tracker still exists.
 */
#include <gtest/gtest.h>

#include "io_tracker_test_support.h"
#include "utl/utl_File.h"
#include "utl/utl_IOTracker_Mark.h"

namespace {

// Twelve columns, count, megabytes and time for writes and then reads, first for the work group
// and then for scratch. Each begins with a comma because elapsed time comes before them in the
// header.
std::string const s_Groups =
    ", Work Write Count, Work Write MB, Work Write Time, Work Read Count, Work Read MB, Work Read Time"
    ", Scratch Write Count, Scratch Write MB, Scratch Write Time, Scratch Read Count, Scratch Read MB, Scratch Read "
    "Time";

using IOTrackerSetUp = IOTrackerTest;

TEST_F(IOTrackerSetUp, TrackingNeedsANumberOfAtLeastOne) {
  struct Case {
    char const* value;
    bool tracker;
    int level;
  };
  // Leading digits are enough, so "3x" counts as 3, and numbers above 3 act as 3. The unset case
  // has to come first, because a value set in one round stays in the environment for the next.
  for (Case const& c : {Case{nullptr, false, 0}, Case{"0", false, 0}, Case{"abc", false, 0}, Case{"-3", false, 0},
                        Case{"1", true, 1}, Case{"2", true, 2}, Case{"5", true, 3}, Case{"3x", true, 3}}) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    if (c.value) Set("FNR_IO_TRACK", c.value);
    ASSERT_EQ(Tracker() != nullptr, c.tracker);
    if (c.tracker) {
      EXPECT_EQ(utl_IOTracker_Lvl0Probe::Level(Lvl0()), c.level);
      EXPECT_TRUE(utl_IOTracker_Lvl0Probe::MarkDriven(Lvl0()));
    }
    // Dropping the holder makes the next round build a new one, which reads the changed variable.
    Finalize();
  }
}

TEST_F(IOTrackerSetUp, LevelsChooseTheLogs) {
  struct Case {
    char const* track;
    bool totals;
    bool incremental;
  };
  for (Case const& c : {Case{"1", true, false}, Case{"2", false, true}, Case{"3", true, true}}) {
    SCOPED_TRACE(c.track);
    Set("FNR_IO_TRACK", c.track);
    Tracker()->Mark("m");
    Finalize();
    EXPECT_EQ(std::filesystem::exists(Path("ioTotal")), c.totals);
    ASSERT_EQ(std::filesystem::exists(Path("ioInc")), c.incremental);
    std::string const header = "IO Tracking Totals\nCode Mark, Elapsed Time" + s_Groups + "\n";
    if (c.incremental) {
      // A single mark leaves only the header in the incremental log, while the totals log already
      // gains a line.
      EXPECT_EQ(Text("ioInc"), header);
    }
    if (c.totals) {
      auto const lines = Lines(Text("ioTotal"));
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[0] + "\n" + lines[1] + "\n", header);
      EXPECT_EQ(lines[2].rfind("m, ", 0), 0u) << lines[2];
    }
    // The next round checks that some of these files are absent, so leftovers would make it fail.
    std::filesystem::remove(Path("ioTotal"));
    std::filesystem::remove(Path("ioInc"));
  }
}

TEST_F(IOTrackerSetUp, MarkWritesOnlyWhenLinesFollowMarks) {
  Set("FNR_IO_TRACK", "1");
  Set("FNR_IO_TIMEPOINTS", "2");
  // One totals line is expected, the one from TimePoint, so the interval has to be far longer than
  // the test runs.
  Set("FNR_IO_TIMEINTERVAL", "360000");
  ASSERT_FALSE(utl_IOTracker_Lvl0Probe::MarkDriven(Lvl0()));
  utl_IOTracker_Mark("ignored");
  EXPECT_FALSE(std::filesystem::exists(Path("ioTotal")));
  Tracker()->TimePoint();
  Finalize();
  auto const lines = Lines(Text("ioTotal"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Elapsed Time" + s_Groups);
  EXPECT_EQ(lines[2].find("ignored"), std::string::npos);
  EXPECT_EQ(lines[2].find(", "), lines[2].find(',')) << "no label before the elapsed time";
  // Thirteen fields give 12 commas: the elapsed time and the twelve group columns. A label would
  // add one more.
  EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), ','), 12);
}

TEST_F(IOTrackerSetUp, MarkEntryPointReachesTheTracker) {
  // With tracking off, the call must simply return. It may create the holder all the same, so
  // Finalize has to follow before the variable is set.
  utl_IOTracker_Mark("no tracker");
  Finalize();
  Set("FNR_IO_TRACK", "1");
  utl_IOTracker_Mark("first");
  Tracker()->TimePoint();
  Finalize();
  auto const lines = Lines(Text("ioTotal"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].rfind("first, ", 0), 0u);
  // A time point after a mark writes a line of its own and must not repeat the last label.
  EXPECT_NE(lines[3].rfind("first", 0), 0u);
}

TEST_F(IOTrackerSetUp, OpeningAFileForWritingCreatesTheHolder) {
  Set("FNR_IO_TRACK", "1");
  {
    // The test never asks for the tracker itself, so the summary can only come from the holder
    // that opening the file created. The inner scope destroys the file before the tracker is
    // finalised.
    utl_File file(cow_String(LibraryForm(Path("data.bin").string()).c_str()), utl_e_FileWrite, utl_e_FileShareAll);
    file.Init();
  }
  // The holder exists: finalising it writes the tracker's summary.
  Finalize();
  EXPECT_TRUE(std::filesystem::exists(Path("ioFileSummary")));
}

using IOTrackerCounting = IOTrackerTest;

TEST_F(IOTrackerCounting, OneNameUnderTwoIdsCountsIntoOneRow) {
  Set("FNR_IO_TRACK", "1");
  utl_IOTracker& t = *Tracker();
  t.RegisterFile("shared.dat", 0);
  t.RegisterFile("shared.dat", 30);
  t.RegisterFile("other.dat", 1);
  // Rows are keyed by name: three registrations under ids 0, 30 and 1 leave two rows.
  EXPECT_EQ(utl_IOTracker_Lvl0Probe::FileRows(Lvl0()), 2u);
  t.EndFileRead(0, 1048576);
  t.EndFileRead(30, 1048576);
  t.EndFileWrite(1, 3 * 1048576);
  // Never registered, or negative: ignored.
  t.EndFileRead(2, 1048576);
  // The ids cover each way to miss: 2 lies between registered ids, -1 is negative, 1000 is beyond
  // the highest, and 7 names a unit although no unit was registered.
  t.EndFileRead(-1, 1048576);
  t.EndFileWrite(1000, 1);
  t.EndUnitWrite(7, 1);
  Finalize();
  auto const lines = Lines(Text("ioFileSummary"));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(0, lines[3].find(',')), "shared.dat");
  std::string const shared = lines[3];
  // One megabyte read under each of the two ids adds up to 2 in the shared row.
  EXPECT_NE(shared.find(", 2.000000, "), std::string::npos) << shared;
  EXPECT_EQ(lines[4].rfind("other.dat, 3.000000, ", 0), 0u) << lines[4];
}

TEST_F(IOTrackerCounting, MegabytesAreExactPowersOfTwo) {
  Set("FNR_IO_TRACK", "1");
  utl_IOTracker& t = *Tracker();
  t.RegisterFile("f", 0);
  t.BeginFileRead(0);
  t.EndFileRead(0, 1048576);
  // The record length of 128 stands for 512 bytes in the checks below, so it is counted in units
  // of four bytes.
  t.RegisterUnit("u", 3, 128);
  for (int record : {5, 3, 9}) {
    t.BeginUnitRecordWrite(3);
    t.EndUnitRecordWrite(3, record);
  }
  EXPECT_EQ(utl_IOTracker_Lvl0Probe::HighestRecord(Lvl0(), 3), 9);
  t.BeginUnitRecordRead(3);
  t.EndUnitRecordRead(3, 0);
  t.Mark("after");
  Finalize();
  auto const summary = Lines(Text("ioFileSummary"));
  ASSERT_GE(summary.size(), 5u);
  // The columns are megabytes written, write time, megabytes read and read time. Both write values
  // stay zero, because this file was only read.
  EXPECT_EQ(summary[3].rfind("f, 0.000000, 0.000000, 1.000000, ", 0), 0u) << summary[3];
  // 3 writes of 512 bytes and 1 read of 512 bytes.
  double writeMB = 0, writeTime = 0, readMB = 0;
  ASSERT_EQ(std::sscanf(summary[4].c_str(), "u, %lf, %lf, %lf,", &writeMB, &writeTime, &readMB), 3) << summary[4];
  // The log keeps six decimals, so the expected value takes the same route through text: 1536 /
  // 1048576 is 0.00146484375 and is printed as 0.001465.
  EXPECT_EQ(writeMB, std::stod(std::to_string(3 * 512.0 / 1048576.0)));
  EXPECT_EQ(readMB, std::stod(std::to_string(512.0 / 1048576.0)));
  auto const totals = Lines(Text("ioTotal"));
  ASSERT_EQ(totals.size(), 3u);
  int writes = 0, reads = 0;
  double mb = 0, seconds = 0, elapsed = 0, readsMB = 0;
  ASSERT_EQ(std::sscanf(totals[2].c_str(), "after, %lf, %d, %lf, %lf, %d, %lf", &elapsed, &writes, &mb, &seconds,
                        &reads, &readsMB),
            6);
  EXPECT_EQ(writes, 3);
  // The totals line joins files and units: one read of the file and one record of the unit.
  EXPECT_EQ(reads, 2);
  EXPECT_DOUBLE_EQ(readsMB, std::stod(std::to_string(1.0 + 512.0 / 1048576.0)));
}

TEST_F(IOTrackerCounting, ScratchFilesFollowTheTmpdirOption) {
  struct Case {
    bool tmpdir;
    std::vector<std::string> work;
    std::vector<std::string> scratch;
  };
  // The directory ends in a slash, so "/scr2/x" does not count as scratch. Without the option, all
  // five names are work files. Within a section, files come before units, whatever the ids.
  for (Case const& c : {Case{true, {"/data/model.dat", "/scr2/x", "unit.rec"}, {"/scr/tmp.1", "/scr/u"}},
                        Case{false, {"/scr/tmp.1", "/data/model.dat", "/scr2/x", "/scr/u", "unit.rec"}, {}}}) {
    SCOPED_TRACE(c.tmpdir);
    // The command-line store outlives the tracker, so the option of the previous round would
    // otherwise still apply.
    thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
    if (c.tmpdir) CommandLine({"-tmpdir", "/scr/"});
    Set("FNR_IO_TRACK", "1");
    utl_IOTracker& t = *Tracker();
    t.RegisterFile("/scr/tmp.1", 0);
    t.RegisterFile("/data/model.dat", 1);
    t.RegisterFile("/scr2/x", 2);
    t.RegisterUnit("/scr/u", 0);
    t.RegisterUnit("unit.rec", 1, 10);
    Finalize();
    std::vector<std::string> lines = Lines(Text("ioFileSummary"));
    std::vector<std::string> work, scratch;
    bool inScratch = false;
    for (std::string const& line : lines) {
      if (line == "SCRATCH DIRECTORY FILES") inScratch = true;
      // Only rows contain a comma followed by a blank; titles and empty lines are skipped here.
      if (line.find(", ") == std::string::npos) continue;
      (inScratch ? scratch : work).push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(work, c.work);
    EXPECT_EQ(scratch, c.scratch);
  }
}

TEST_F(IOTrackerCounting, SummaryIsWrittenWithoutAnyLine) {
  Set("FNR_IO_TRACK", "1");
  Tracker()->RegisterUnit("unit", 0);
  Tracker()->RegisterFile("file", 0);
  Finalize();
  EXPECT_EQ(Text("ioFileSummary"),
            "IO Summary for All Files\n\nWORK DIRECTORY FILES\n"
            "file, 0.000000, 0.000000, 0.000000, 0.000000\n"
            "unit, 0.000000, 0.000000, 0.000000, 0.000000\n"
            "\n\nSCRATCH DIRECTORY FILES\n\n");
  // The totals log is opened by its first line, so without a mark or time point it does not exist.
  EXPECT_FALSE(std::filesystem::exists(Path("ioTotal")));
}

TEST_F(IOTrackerCounting, LongNamesAndTextsAreKeptWhole) {
  std::string const scratch = "/" + std::string(3000, 's') + "/";
  CommandLine({"-tmpdir", scratch});
  Set("FNR_IO_TRACK", "1");
  // The names are 5002 and 5003 characters long and differ only in the last one. If either were
  // cut short on registration, they would fall into one row.
  std::string const name = scratch + std::string(2000, 'n');
  Tracker()->RegisterFile(name.c_str(), 0);
  Tracker()->RegisterFile((name + "x").c_str(), 1);
  EXPECT_EQ(utl_IOTracker_Lvl0Probe::FileRows(Lvl0()), 2u);
  Finalize();
  auto const lines = Lines(Text("ioFileSummary"));
  // With no work files, three lines of titles, two empty lines and the scratch title come before
  // the two rows, and an empty line closes the section.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[6].substr(0, lines[6].find(',')), name);
  EXPECT_EQ(lines[7].substr(0, lines[7].find(',')), name + "x");
}

TEST_F(IOTrackerCounting, TablesGrowPastTheirBlocks) {
  Set("FNR_IO_TRACK", "1");
  utl_IOTracker& t = *Tracker();
  // The ids run from 0 to 693 in steps of 7, so the table has to grow several times and keep gaps.
  // Each file then writes as many megabytes as its number, which shows any row that was mixed up
  // while growing.
  for (int id = 0; id < 100; ++id) t.RegisterFile(("f" + std::to_string(id)).c_str(), id * 7);
  for (int id = 0; id < 100; ++id) t.EndFileWrite(id * 7, 1048576 * int64_t(id));
  Finalize();
  auto const lines = Lines(Text("ioFileSummary"));
  ASSERT_GE(lines.size(), 103u);
  for (int id = 0; id < 100; ++id)
    EXPECT_EQ(lines[3 + id].rfind("f" + std::to_string(id) + ", " + std::to_string(id) + ".000000, ", 0), 0u);
}

}  // namespace
