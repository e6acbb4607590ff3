/*
 * Runs a child with pipes on both its output and its input, adding the input side to the source
 * class beneath it. Reading, draining and closing the output stay with that base, while this layer
 * owns only the write end of the input.
 */
#include "uti/uti_SpawnSourceWithSink.h"

#include "uti/impl/uti_SpawnPipeEnds.h"
#include "uti/uti_SpawnParser.h"

uti_SpawnSourceWithSink::uti_SpawnSourceWithSink() : m_SinkDescriptor(-1) {}

uti_SpawnSourceWithSink::uti_SpawnSourceWithSink(cow_String command, cow_Map<cow_String, cow_String> const& env)
    : m_SinkDescriptor(-1) {
  Parser parsed(command, env);
  spawnSourceWithSink(parsed.m_Command, parsed.m_Directory, parsed.m_Arguments, parsed.m_Redirection,
                      parsed.m_Environment);
}

// The base's destructor then closes the source.
uti_SpawnSourceWithSink::~uti_SpawnSourceWithSink() {
  try {
    uti_SpawnSourceWithSink::Reap(0);
  } catch (...) {
    // A child whose status cannot be read is left to the base, which hands
    // it to the process service.
  }
  uti_closePipeEnd(m_SinkDescriptor);
}

int uti_SpawnSourceWithSink::Reap(int seconds) {
  // The base may drain output until the child ends, and a child that first reads all its input
  // ends only after this close.
  if (IsRunning()) uti_closePipeEnd(m_SinkDescriptor);
  return uti_SpawnSource::Reap(seconds);
}

void uti_SpawnSourceWithSink::Detach() {
  if (IsRunning()) uti_closePipeEnd(m_SinkDescriptor);
  uti_SpawnSource::Detach();
}

void uti_SpawnSourceWithSink::spawnSourceWithSink(cow_String const& program, utl_FilePath const& directory,
                                                  cow_List<cow_String> const& arguments,
                                                  uti_Redirection& redirection,
                                                  cow_Map<cow_String, cow_String> const& environment) {
  m_SinkDescriptor = redirection.PipeStdin();
  try {
    // The base adds the output pipe to the same redirection before it starts the child. If that
    // throws, it closes the source itself, leaving only the sink to close here.
    spawnSource(program, directory, arguments, redirection, environment);
  } catch (...) {
    uti_closePipeEnd(m_SinkDescriptor);
    throw;
  }
}
