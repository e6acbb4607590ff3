/*
 * Checks where the tracker puts its logs and how they are named, and that other programs can read
 * them. The job name, output directory and suffix are set before the first mark or time point,
 * because the logs take their names when they are opened. Finalize closes the logs before a test
 * looks at them. The names passed to RegisterFile are only text, so paths that do not exist on the
 * machine serve as well.
 */
#include <gtest/gtest.h>

#include "io_tracker_test_support.h"

namespace {

using IOTrackerLogs = IOTrackerTest;

TEST_F(IOTrackerLogs, NamesCarryTheJobTheOutputDirectoryAndTheSuffix) {
  // The directory is made in advance; the test does not rely on the tracker to create it.
  std::filesystem::create_directory(Path("out"));
  CommandLine({"-outdir", Path("out").string(), "-job", "run7"});
  Set("FNR_IO_TRACK", "3");
  Tracker()->SetSuffix("b");
  Tracker()->Mark("m");
  Finalize();
  EXPECT_TRUE(std::filesystem::exists(Path("out/run7.ioTotal_b")));
  EXPECT_TRUE(std::filesystem::exists(Path("out/run7.ioInc_b")));
  EXPECT_TRUE(std::filesystem::exists(Path("out/run7.ioFileSummary_b")));
}

TEST_F(IOTrackerLogs, JobAloneOrOutputDirectoryAlone) {
  CommandLine({"-job", "j"});
  Set("FNR_IO_TRACK", "1");
  Tracker()->Mark("m");
  Finalize();
  EXPECT_TRUE(std::filesystem::exists(Path("j.ioTotal")));
  EXPECT_TRUE(std::filesystem::exists(Path("j.ioFileSummary")));

  // The store has to be dropped as well as the tracker, or the job name "j" would remain in force.
  // FNR_IO_TRACK stays set, so the new tracker is active again.
  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  std::filesystem::create_directory(Path("out"));
  CommandLine({"-outdir", Path("out").string()});
  Tracker()->Mark("m");
  Finalize();
  EXPECT_TRUE(std::filesystem::exists(Path("ioTotal")));
  // Without a job name the totals log and the summary ignore the output directory and go to the
  // working directory.
  EXPECT_TRUE(std::filesystem::is_empty(Path("out")));
}

TEST_F(IOTrackerLogs, PerFileLogsAreNamedAfterTheLastComponent) {
  // Opening a per-file log reports its name on standard error, and that text is compared below, so
  // the capture must begin before the tracker is used.
  testing::internal::CaptureStderr();
  Set("FNR_IO_TRACK", "1");
  Set("FNR_IO_INDIVIDUAL", "1");
  Tracker()->RegisterFile("C:\\jobs\\deck\\model.dat", 0);
  Tracker()->RegisterFile("/var/tmp/scratch.bin", 1);
  Tracker()->RegisterUnit("unit.rec", 0);
  Tracker()->EndFileWrite(0, 2 * 1048576);
  Tracker()->Mark("one");
  Tracker()->Mark("two");
  Finalize();
  std::string const err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("OpenCIndivualOut  --  file path = C:\\jobs\\deck\\model.dat\n   outFileName = model.dat_ioTotal\n"),
            std::string::npos)
      << err;
  // Only files get logs of their own; a registered unit does not.
  EXPECT_FALSE(std::filesystem::exists(Path("unit.rec_ioTotal")));
  auto const lines = Lines(Text("model.dat_ioTotal"));
  // These logs have no header, so two marks give exactly two lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("one, ", 0), 0u);
  EXPECT_NE(lines[0].find(", 1, 2.000000, "), std::string::npos) << lines[0];
  // Label, elapsed time and the six values of a single group make 8 fields and 7 commas.
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 7);
  // A file without any transfer still gets a line at each mark.
  EXPECT_EQ(Lines(Text("scratch.bin_ioTotal")).size(), 2u);
}

TEST_F(IOTrackerLogs, PerFileLogsGoUnderTheOutputDirectory) {
  std::filesystem::create_directory(Path("out"));
  // No job name is given here, yet the per-file log goes to the output directory, unlike the
  // totals log.
  CommandLine({"-outdir", LibraryForm(Path("out").string())});
  Set("FNR_IO_TRACK", "1");
  Set("FNR_IO_INDIVIDUAL", "1");
  Tracker()->SetSuffix("s");
  Tracker()->RegisterFile("a\\b.dat", 0);
  Tracker()->TimePoint();
  Finalize();
  EXPECT_TRUE(std::filesystem::exists(Path("out/b.dat_ioTotal_s")));
}

TEST_F(IOTrackerLogs, PythonCsvReadsEveryTotalsLine) {
  Set("FNR_IO_TRACK", "1");
  utl_IOTracker& t = *Tracker();
  t.RegisterFile("work.dat", 0);
  t.RegisterUnit("u", 0, 256);
  for (int i = 0; i < 5; ++i) {
    // The first round writes 0 bytes, which still counts as one write.
    t.EndFileWrite(0, 1000 * i);
    t.EndFileRead(0, 123457);
    t.EndUnitRecordWrite(0, i);
    t.Mark(("label " + std::to_string(i)).c_str());
  }
  Finalize();
  // The 14 fields are label, elapsed time and four triples of count, megabytes and time. Each
  // round makes one file write and one unit write, so the work write count in row n is 2 * (n +
  // 1), and 10 in the last row.
  std::string const script =
      "import csv,sys\n"
      "rows=list(csv.reader(open(sys.argv[1]), skipinitialspace=True))\n"
      "assert rows[0]==['IO Tracking Totals'], rows[0]\n"
      "assert len(rows[1])==14, rows[1]\n"
      "for n,r in enumerate(rows[2:]):\n"
      "  assert len(r)==14, r\n"
      "  assert r[0]=='label %d'%n, r\n"
      "  float(r[1])\n"
      "  for i in range(4): int(r[2+3*i]); float(r[3+3*i]); float(r[4+3*i])\n"
      "  assert int(r[2])==2*(n+1), r\n"
      "print(len(rows)-2)\n";
  std::ofstream(Path("check.py")) << script;
  // A failed assertion ends the script before it prints the number of rows, so "5" shows that all
  // lines passed.
  auto const out = CommandOutput("python3 " + Path("check.py").string() + " " + Path("ioTotal").string());
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, "5\n");
}

}  // namespace
