/*
 * Runs uti_Spawn's entry points that take a command as one text, mostly with a small test child as
 * the program. Calls that wait are judged by their exit code and the file the child wrote; for
 * calls that return while the child runs, Eventually polls that file.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "spawn_test_support.h"
#include "uti/uti_IOErrorException.h"

namespace {

class SpawnCommand : public SpawnTest {
 protected:
  // A command text that starts the test child.
  static cow_String Command(std::string const& rest) {
    return cow_String((std::string(PLINTOR_TEST_CHILD) + " " + rest).c_str());
  }
  // The file's text once it is not empty, for children not waited for.
  std::string Eventually(std::string const& path) const {
    // 500 tries of 10 ms give the child about five seconds; after that the empty result fails the
    // caller's check instead of hanging.
    for (int tries = 0; tries < 500; ++tries) {
      std::string const text = Read(path);
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
};

TEST_F(SpawnCommand, AndWaitAnswersTheExitCodeOfTheParsedCommand) {
  EXPECT_EQ(uti_Spawn::AndWait(Command("exit 3"), {}), 3);
  std::string const out = File("out");
  // The quotes group words and are removed, and an escaped quote reaches the child as a plain one.
  EXPECT_EQ(uti_Spawn::AndWait(Command("args one \"two words\" \"q\\\"uote\" >" + out), {}), 0);
  EXPECT_EQ(Read(out), "<one>\n<two words>\n<q\"uote>\n");
}

TEST_F(SpawnCommand, TheCallersMapReachesTheChild) {
  cow_Map<cow_String, cow_String> environment;
  environment.Insert(cow_String("ONLY"), cow_String("this"));
  std::string const out = File("out");
  EXPECT_EQ(uti_Spawn::AndWait(Command("env > " + out), environment), 0);
  // The map is the child's whole environment: nothing is inherited from the test process.
  EXPECT_EQ(Read(out), "ONLY=this\n");
}

TEST_F(SpawnCommand, TheConstructorStartsTheParsedCommand) {
  uti_Spawn child(Command("exit 5"), {});
  EXPECT_EQ(child.Reap(0), 5);
}

TEST_F(SpawnCommand, AndExitReturnsWhileTheChildRuns) {
  std::string const out = File("out");
  uti_Spawn::AndExit(Command("args left >" + out), {});
  EXPECT_EQ(Eventually(out), "<left>\n");
}

TEST_F(SpawnCommand, DaemonStartsADetachedChildInANewSession) {
  std::string const out = File("out");
  // The shell reads its own process entry, whose first field is the process id and whose sixth is
  // the session id. Equal numbers mean that it leads its session.
  uti_Spawn::Daemon(
      cow_String(("/bin/sh -c \"read -r pid comm state ppid pgrp sid rest < /proc/self/stat; echo $pid $sid\" > " + out)
                     .c_str()),
      {});
  std::string const text = Eventually(out);
  std::size_t const blank = text.find(' ');
  ASSERT_NE(blank, std::string::npos) << text;
  // echo ends the text with a line end, so the first number needs one added before the two compare
  // equal.
  EXPECT_EQ(text.substr(0, blank) + "\n", text.substr(blank + 1));
}

TEST_F(SpawnCommand, AMissingProgramRaisesCreateProcess) {
  // Stays 0 if nothing is raised, so the last check then fails.
  int error = 0;
  try {
    uti_Spawn::AndWait(cow_String("/no/such/program > ") + File("out").c_str(), {});
  } catch (uti_IOErrorException const& e) {
    EXPECT_STREQ(e.GetFunction().c_str(), "CreateProcess");
    error = e.GetErrorNo();
  }
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
