// A minimal host: starts the library, uses it and tears it down.
#include <cstdio>

#include "bio/bio_IOmemFilter.h"
#include "bio/bio_IexternalMemFilter.h"
#include "bio/bio_OexternalMemFilter.h"
#include "cls/cls_MetadataRegistrar.h"
#include "cls/cls_WriteVisitor.h"
#include "cow/cow_Btree.h"
#include "cow/cow_BtreeIterator.h"
#include "cow/cow_ConstMapSortedIt.h"
#include "cow/cow_KeyCompare.h"
#include "cow/cow_List.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "mrm/mrm_Manager.h"
#include "mrm/mrm_Pool.h"
#include "mrm/mrm_PoolFactory.h"
#include "mrm/mrm_Schedule.h"
#include "mrm/mrm_StepPhaseLabel.h"
#include "mrm/mrm_TestLabel.h"
#include "nex/nex_Exception.h"
#include "nex/nex_TextException.h"
#include "pdc/pdc_PPerrMementoWrite.h"
#include "rgx/rgx_funcs.h"
#include "typ/atr_TranslateFormat.h"
#include "uti/UTI_Plintor.h"
#include "uti/uti_FormatMap.h"
#include "uti/uti_ReportTable.h"
#include "uti/uti_SpawnSource.h"
#include "vessik/aio_cerr.h"
#include "utl/utl_CommandLine.h"
#include "utl/utl_CommandLineSetup.h"
#include "utl/utl_FilePath.h"
#include "utl/utl_HostQueries.h"
#include "vessik/atr_NaturalOrder.h"
#include "vessik/mem_Alloc.h"
#include "vessik/omi_complex.h"

static void useStrings() {
  cow_String x9("x9");
  cow_String x10("x10");
  cow_String shared = x10;
  std::printf("\"%s\" is shared by %d values\n", x10.c_str(), x10.GetRefCount());
  shared += " (edited)";
  std::printf("after writing one copy: \"%s\" (%d), \"%s\" (%d)\n", x10.c_str(), x10.GetRefCount(),
              shared.c_str(), shared.GetRefCount());

  for (int natural = 0; natural <= 1; ++natural) {
    atr_setNaturalOrder(natural);
    bool x9First = cow_KeyCompare(x9, x10) > 0;
    std::printf("natural order %s: %s sorts first\n", natural ? "on" : "off", x9First ? "x9" : "x10");
  }
  atr_setNaturalOrder(0);
  atr_String message = atr_TranslateFormat("%2$s before %1$s", x10.c_str(), x9.c_str());
  std::printf("message: %s\n", message.c_str());
}

static void useContainers() {
  // A map keyed by strings, walked in ascending key order.
  cow_Map<cow_String, int> ages;
  ages.Insert("tom", 31);
  ages.Insert("ann", 27);
  ages.Insert("bob", 45);
  cow_Map<cow_String, int> const before = ages;
  ages.Remove("bob");
  cow_ConstMapSortedIt<cow_String, int> sorted(ages);
  for (sorted.First(); !sorted.IsDone(); sorted.Next())
    std::printf("map: %s is %d\n", sorted.CurrentKey().c_str(), sorted.CurrentValue());
  std::printf("the copy made before the removal still has %d entries\n", before.Length());

  // A tree of trees: the stored tree shares its nodes with the one inserted.
  cow_Btree<int, int> squares;
  for (int i = 5; i >= 1; --i) squares.InsertUnlessMember(i, i * i);
  cow_Btree<cow_String, cow_Btree<int, int>> tables;
  tables.InsertUnlessMember("squares", squares);
  cow_BtreeIterator<int, int> it(tables.ConstGet("squares"));
  std::printf("tree:");
  for (it.First(); !it.IsDone(); it.Next()) std::printf(" %d->%d", it.CurrentKey(), it.CurrentValue());
  std::printf("\n");

  // A list of lists: copies share the inner lists until one is written.
  cow_List<int> row;
  row.Append(1).Append(2);
  cow_List<cow_List<int>> grid;
  grid.Append(row).Append(row);
  cow_List<cow_List<int>> edited = grid;
  edited.Get(1).Append(3);
  std::printf("list of lists: edited rows of %d and %d, original rows of %d and %d (%s)\n",
              edited.ConstGet(0).Length(), edited.ConstGet(1).Length(), grid.ConstGet(0).Length(),
              grid.ConstGet(1).Length(), grid.IsEqual(edited) ? "equal" : "unequal");
}

static void useExceptions() {
  try {
    nex_TextException(atr_String("the host asked for an error")).Throw(__FILE__, __LINE__);
  } catch (nex_Exception const& e) {
    std::printf("caught: %s\n", e.DeveloperReport().c_str());
    // Printed on the debug printer (stderr): a root visitor over a new
    // printing writer for the exception's class, in the registrar that holds
    // the exception classes. The visitor deletes the writer, which closes the
    // printout.
    std::fflush(stdout);
    cls_ClassRegistrar const& registrar = cls_MetadataRegistrar::Instance().GetRegistrar(2);
    {
      cls_WriteVisitor root(new pdc_PPerrMementoWrite(registrar, e.DynTypeId(), nullptr));
      e.DBWrite(root);
    }
    std::printf("printed the caught exception on the error stream\n");
  }
}

static void useRegularExpressions() {
  rgx_ReIterator match = rgx_match("([a-z]+)://([^/]*)", "see https://example.org/index for more");
  std::printf("regex: scheme \"%s\", host \"%s\", then \"%s\"\n", match.NthString(1).c_str(),
              match.NthString(2).c_str(), match.NthString(-1).c_str());
  cow_List<cow_String> fields = rgx_split(",", "red,,green,blue");
  std::printf("split into %d fields, joined again: \"%s\"\n", fields.Length(), rgx_join(fields, " / ").c_str());
  std::printf("substituted: \"%s\"\n", rgx_subn("([0-9]+)", "<$1>", "room 12, floor 3", 1).c_str());
}

static void useReports() {
  // A plain-text report on the error stream with one table, the loads in
  // the thread's default number format.
  std::fflush(stdout);
  uti_NumFormat const format = thr_ThreadSingleton<uti_FormatMap>::Instance().Map().ConstGet("defaultFormat");
  uti_ReportDocument doc("Loads", uti_ReportEnum::PlainText, aio_cerr);
  {
    uti_ReportTable table(doc, "", "  ");
    table.Column("Case", -6).Column("Load", 17).Column("Ratio", 8).Endl();
    table.HeadLine(false, '-').Endl();
    table.CalcExtrema(1, 2);
    double const loads[] = {1234.56, 0.0123456, 5.0};
    char const* const names[] = {"wind", "snow", "dead"};
    for (int i = 0; i < 3; ++i) table.Out(names[i]).Out(format.Format(loads[i])).Out(loads[i] / 10).Endl();
    table.OutMax(1).Endl();
  }
  doc.HorLine(40, "end ");
  thr_ThreadSingletonBase<uti_FormatMap>::Finalize();
  std::printf("wrote a report with one table on the error stream\n");
}

static void useHostQueries() {
  std::printf("on %s at %s: host \"%s\", user \"%s\", %d processors\n", utl_getDate().c_str(),
              utl_getTime().c_str(), utl_getHostName().c_str(), utl_getUserName().c_str(), utl_getNumberCpus());
  // Paths are held in the backslash form; Portable gives the system's.
  utl_FilePath path("logs/run.2024.txt", "");
  std::printf("path: directory \"%s\", base name \"%s\", extension \"%s\"\n", path.DirName().c_str(),
              path.BaseName().c_str(), path.Extension().c_str());
  std::printf("path: absolute \"%s\"\n", path.Portable().AbsolutePathName().c_str());
}

static void useSerialisation() {
  // One filter writes and reads back the natural format; the external
  // writer's bytes are read by its partner.
  bio_IOmemFilter memory(64);
  memory << 42 << 2.5;
  memory.Put("serialised");
  memory << omi_complex(3.0, 4.0, 0);
  int i = 0;
  double d = 0;
  char* text = nullptr;
  omi_complex c;
  memory >> i >> d >> text >> c;
  std::printf("memory filter: %d, %g, \"%s\", complex (%g, %g)\n", i, d, text, c.GetReal(), c.GetImag());
  mem_Free(text);

  bio_OexternalMemFilter out(0);
  short const shorts[] = {-2, 7, 300};
  out.PutArray(shorts, 3);
  out.Put(true);
  unsigned size = 0;
  char const* bytes = out.GetBuffer(size);
  bio_IexternalMemFilter in(const_cast<char*>(bytes), size);
  short back[3] = {};
  bool flag = false;
  in.GetArray(back, 3);
  in >> flag;
  std::printf("external filters: %u bytes, shorts %d %d %d, flag %s\n", size, back[0], back[1], back[2],
              flag ? "true" : "false");
}

static void useCommandLine(int argc, char** argv) {
  // The store is filled once, before other threads read it.
  utl_CommandLineSetup(argc, argv);
  utl_CommandLine const& line = utl_CommandLine::Instance();
  std::printf("command line: %d arguments, option \"name\" is \"%s\"\n", line.Size(),
              line.ConstGetValue("name", "(not given)").c_str());
}

static void useMemoryPlan() {
  // Two steps, each with one small-block pool; the plan is handed to the
  // memory resource manager, which starts each pool as its step plans it.
  mrm_Manager& manager = omi_Singleton<mrm_Manager>::Instance();
  mrm_TestLabel const pools[] = {mrm_TestLabel(1, 0, 0), mrm_TestLabel(2, 0, 0)};
  {
    mrm_Schedule schedule;
    schedule.NameMilestone(0, "plan");
    for (int step = 0; step < 2; ++step) {
      schedule.BeginPhase(mrm_StepPhaseLabel(step + 1));
      schedule.AddPool(pools[step], mrm_SmallBlockCapacity().SetOutToClientLoHi(0, 100000.0 * (step + 1)), 0);
      schedule.EndPhase();
    }
    schedule.Analyze();
    schedule.Finalize(0);
    manager.Adopt(schedule);
  }
  for (int step = 0; step < 2; ++step) {
    mrm_StepPhaseLabel const phase(step + 1);
    manager.BeginPhase(phase);
    mrm_Pool* pool = mrm_PoolFactory::Startup(pools[step]);
    void* memory = pool ? pool->Alloc(1000 * (step + 1)) : nullptr;
    mrm_Consumption const during = manager.ConstGetJobConsumption();
    std::printf("memory step %d: %s, job pins %.0f bytes in %d blocks\n", step + 1, memory ? "allocated" : "refused",
                during.m_PinnedBytes, during.m_BlockCount);
    if (pool) pool->Free(memory);
    mrm_PoolFactory::Shutdown(pool);
    manager.EndPhase(phase);
  }
  mrm_Consumption const job = manager.ConstGetJobConsumption();
  std::printf("memory job: %d blocks, peak %.0f bytes pinned\n", job.m_BlockCount, job.m_PeakPinnedBytes);
}

static void useChildProcess() {
  // The child's output read line by line; the reap collects its exit code.
  try {
    uti_SpawnSource child("printf \"child says %s\\n\" hello goodbye", cow_Map<cow_String, cow_String>());
    char line[128];
    while (child.GetLine(line, sizeof line) > 0) std::printf("from the child: %s", line);
    std::printf("the child exited with %d\n", child.Reap(0));
  } catch (nex_Exception const& e) {
    std::printf("no child: %s\n", e.DeveloperReport().c_str());
  }
}

int main(int argc, char** argv) {
  // The counter rises by one per pair that really starts (the core library's
  // and each facility's), and the matching tear-down brings it back.
  int counter = 0;
  UTI_Plintor_initialize(counter);
  std::printf("library up (counter %d)\n", counter);
  useStrings();
  useExceptions();
  useContainers();
  useRegularExpressions();
  useReports();
  useHostQueries();
  useSerialisation();
  useCommandLine(argc, argv);
  useMemoryPlan();
  useChildProcess();
  UTI_Plintor_finalize(counter);
  std::printf("library down (counter %d)\n", counter);
  return 0;
}
