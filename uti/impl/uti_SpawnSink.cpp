/*
 * Runs a child process whose standard input the caller feeds through a pipe. The write end is held
 * as a descriptor that reads -1 while no pipe is open, so closing it twice does no harm.
 */
#include "uti/uti_SpawnSink.h"

#include "uti/impl/uti_SpawnPipeEnds.h"
#include "uti/uti_SpawnParser.h"

uti_SpawnSink::uti_SpawnSink() : m_SinkDescriptor(-1) {}

uti_SpawnSink::uti_SpawnSink(cow_String command, cow_Map<cow_String, cow_String> const& env) : m_SinkDescriptor(-1) {
  Parser parsed(command, env);
  spawnSink(parsed.m_Command, parsed.m_Directory, parsed.m_Arguments, parsed.m_Redirection, parsed.m_Environment);
}

uti_SpawnSink::~uti_SpawnSink() {
  try {
    uti_SpawnSink::Reap(0);
  } catch (...) {
    // A child whose status cannot be read is left to the base, which hands
    // it to the process service.
  }
  uti_closePipeEnd(m_SinkDescriptor);
}

int uti_SpawnSink::Reap(int seconds) {
  // A child that reads to the end of its input may finish only after this end is closed, so
  // closing has to come before the wait.
  if (IsRunning()) uti_closePipeEnd(m_SinkDescriptor);
  return uti_Spawn::Reap(seconds);
}

void uti_SpawnSink::Detach() {
  if (IsRunning()) uti_closePipeEnd(m_SinkDescriptor);
  uti_Spawn::Detach();
}

void uti_SpawnSink::spawnSink(cow_String const& program, utl_FilePath const& directory,
                              cow_List<cow_String> const& arguments, uti_Redirection& redirection,
                              cow_Map<cow_String, cow_String> const& environment) {
  m_SinkDescriptor = redirection.PipeStdin();
  try {
    spawn(program, directory, arguments, redirection, environment, 1);
  } catch (...) {
    // A throw out of the constructor skips this class's destructor, so the descriptor is closed
    // here.
    uti_closePipeEnd(m_SinkDescriptor);
    throw;
  }
}
