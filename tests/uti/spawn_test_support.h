#ifndef TESTS_UTI_SPAWN_TEST_SUPPORT_H
#define TESTS_UTI_SPAWN_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>

#include "descriptor_checked_test.h"
#include "uti/uti_Spawn.h"

// Waits up to the limit until the thread sits blocked in poll (the wait on
// children's pidfds), as /proc shows; true when it was seen there.
inline bool SeenBlockedInPoll(pid_t thread, std::chrono::seconds limit) {
  std::string const path = "/proc/self/task/" + std::to_string(thread) + "/syscall";
  auto const end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    long number = -1;
    std::ifstream(path) >> number;
    if (number == SYS_poll || number == SYS_ppoll) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// uti_Spawn with its protected start and lookup opened to the tests.
class TestSpawn : public uti_Spawn {
 public:
  using uti_Spawn::FindCommand;
  using uti_Spawn::spawn;

  // Starts the test child (tests/plat/child) in the given mode.
  void Child(std::initializer_list<char const*> words, uti_Redirection& redirection,
             cow_Map<cow_String, cow_String> const& environment = {}, int mode = 1) {
    spawn(cow_String(PLINTOR_TEST_CHILD), utl_FilePath(), Arguments(words), redirection, environment, mode);
  }
  void Child(std::initializer_list<char const*> words) {
    uti_Redirection none;
    Child(words, none);
  }

  static cow_List<cow_String> Arguments(std::initializer_list<char const*> words) {
    cow_List<cow_String> list;
    for (char const* word : words) list.Append(cow_String(word));
    return list;
  }
};

// A descriptor-checked test that starts children.
class SpawnTest : public DescriptorCheckedTest {
 protected:
  // A child let go is collected, and its descriptor closed, at a later start
  // or wait once it has ended: short children are started until that is so.
  int SettledDescriptors() const override {
    int n = OpenDescriptors();
    for (int tries = 0; n != m_OpenDescriptors && tries < 200; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      TestSpawn settle;
      settle.Child({"exit", "0"});
      settle.Reap(0);
      n = OpenDescriptors();
    }
    return n;
  }

  static void Write(std::string const& path, std::string const& text) { std::ofstream(path) << text; }

  // The standard output of the test child in the given mode.
  std::string Output(std::initializer_list<char const*> words,
                     cow_Map<cow_String, cow_String> const& environment = {}) {
    std::string const out = File("out");
    uti_Redirection redirection(cow_String(">"), uti_Redirection::Handle(out.c_str()));
    TestSpawn child;
    child.Child(words, redirection, environment);
    EXPECT_EQ(child.Reap(0), 0);
    return Read(out);
  }
};

#endif
