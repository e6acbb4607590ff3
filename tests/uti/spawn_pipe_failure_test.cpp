#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "nex/nex_TextException.h"
#include "spawn_pipe_support.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_SpawnSink.h"
#include "uti/uti_SpawnSinkWithSource.h"
#include "uti/uti_SpawnSource.h"
#include "uti/uti_SpawnSourceWithSink.h"

namespace {

// Constructs one of the four classes from a command text and drops it.
using Spawner = std::function<void(cow_String const&)>;

template <class Piped>
Spawner SpawnerOf() {
  return [](cow_String const& command) { Piped piped(command, CallersEnvironment()); };
}

struct PipedClass {
  char const* name;
  Spawner spawn;
  bool hasSink;
  bool hasSource;
};

PipedClass const k_Classes[] = {
    {"uti_SpawnSink", SpawnerOf<uti_SpawnSink>(), true, false},
    {"uti_SpawnSinkWithSource", SpawnerOf<uti_SpawnSinkWithSource>(), true, true},
    {"uti_SpawnSource", SpawnerOf<uti_SpawnSource>(), false, true},
    {"uti_SpawnSourceWithSink", SpawnerOf<uti_SpawnSourceWithSink>(), true, true},
};

std::string TextRaised(Spawner const& spawn, cow_String const& command) {
  try {
    spawn(command);
  } catch (nex_TextException const& e) {
    return e.GetValue().c_str();
  }
  return "(nothing raised)";
}

using SpawnPipeFailure = SpawnPipeTest;

// The pipe ends made before the failure are closed: the fixture counts the
// descriptors.
TEST_F(SpawnPipeFailure, AMissingProgramRaisesCreateProcessAndLeavesNoPipeEndOpen) {
  for (PipedClass const& c : k_Classes) {
    try {
      c.spawn("/nonexistent/plintor-no-such-program arg");
      ADD_FAILURE() << c.name << ": nothing raised";
    } catch (uti_IOErrorException const& e) {
      EXPECT_STREQ(e.GetFunction().c_str(), "CreateProcess") << c.name;
      EXPECT_EQ(e.GetErrorNo(), ENOENT) << c.name;
    }
  }
}

// The second pipe of the classes with both finds its stream taken after
// the first pipe was made; that one is closed again.
TEST_F(SpawnPipeFailure, AStreamRedirectedAlreadyIsRefusedBeforeTheChildStarts) {
  cow_String const takesInput = ChildCommand("cat < /nonexistent/plintor-input");
  cow_String const takesOutput = ChildCommand("lines 1 > /nonexistent/plintor-output");
  for (PipedClass const& c : k_Classes) {
    if (c.hasSink) {
      EXPECT_EQ(TextRaised(c.spawn, takesInput), "Stream stdin has already redirected.") << c.name;
    }
    if (c.hasSource) {
      EXPECT_EQ(TextRaised(c.spawn, takesOutput), "Stream stdout has already redirected.") << c.name;
    }
  }
}

}  // namespace
