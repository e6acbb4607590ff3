#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "command_line_test_support.h"
#include "rgx/rgx_ReCompileCache.h"
#include "thr/thr_ThreadSingleton.h"

namespace {

using CommandLineThreads = CommandLineTest;

// Readers and a copier share the published store; each copy is read and
// destroyed on the copier's thread, outside the store's mutex.
TEST_F(CommandLineThreads, ReadersAndACopierShareTheStore) {
  std::vector<std::string> args{"program", "-n", "42", "-d", "a=1,b", "word"};
  for (int i = 0; i < 50; ++i) args.push_back("-o" + std::to_string(i));
  SetUpCommandLine(args);
  int const size = Store().Size();

  std::atomic<bool> go{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      utl_CommandLine const& s = utl_CommandLine::Instance();
      for (int i = 0; i < 300; ++i) {
        bool ok = s.IsMember("n") && s.ConstGetValueAsInt("n") == 42 && s.Size() == size &&
                  std::string(s.ConstGet(5).c_str()) == "word" && s.ConstGetValueAsDictionary("d").Length() == 2 &&
                  s.ConstGetValueAsSizeT("missing", 3u) == 3u && s.ConstGetValue("o49", "x").IsEmpty();
        if (!ok) ++wrong;
      }
      // The dictionary getter's splits left this thread a compile cache.
      thr_ThreadSingletonBase<rgx_ReCompileCache>::Finalize();
    });
  threads.emplace_back([&] {
    while (!go.load()) std::this_thread::yield();
    for (int i = 0; i < 300; ++i) {
      utl_CommandLine const copy(utl_CommandLine::Instance());
      if (copy.Size() != size || copy.ConstGetValueAsInt("n") != 42) ++wrong;
    }
  });
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
