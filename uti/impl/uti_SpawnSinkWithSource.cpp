/*
 * Runs a child with pipes on both its input and its output, adding the output side to the sink
 * class beneath it. The source starts as a bare descriptor; the first line read turns it into a
 * stream, which then owns the descriptor. Each layer closes its own pipe when the spawn throws.
 */
#include "uti/uti_SpawnSinkWithSource.h"

#include "uti/impl/uti_SpawnPipeEnds.h"
#include "uti/uti_SpawnParser.h"

uti_SpawnSinkWithSource::uti_SpawnSinkWithSource() : m_SourceDescriptor(-1), m_SourceStream(nullptr) {}

uti_SpawnSinkWithSource::uti_SpawnSinkWithSource(cow_String command, cow_Map<cow_String, cow_String> const& env)
    : m_SourceDescriptor(-1), m_SourceStream(nullptr) {
  Parser parsed(command, env);
  spawnSinkWithSource(parsed.m_Command, parsed.m_Directory, parsed.m_Arguments, parsed.m_Redirection,
                      parsed.m_Environment);
}

// The base's destructor then closes the sink.
uti_SpawnSinkWithSource::~uti_SpawnSinkWithSource() {
  try {
    uti_SpawnSinkWithSource::Reap(0);
  } catch (...) {
    // A child whose status cannot be read is left to the base, which hands
    // it to the process service.
  }
  // Has an effect only when the reap threw or returned -1; otherwise the source is closed by now.
  uti_closeSource(m_SourceDescriptor, m_SourceStream);
}

int uti_SpawnSinkWithSource::Reap(int seconds) {
  // The input ends before the output is drained: a child still waiting for input would keep an
  // unlimited wait from returning.
  if (IsRunning()) uti_closePipeEnd(m_SinkDescriptor);
  return uti_reapSource(*this, seconds, m_SourceDescriptor, m_SourceStream);
}

void uti_SpawnSinkWithSource::Detach() {
  uti_closeSource(m_SourceDescriptor, m_SourceStream);
  uti_Spawn::Detach();
}

int uti_SpawnSinkWithSource::GetLine(char* buffer, int size) {
  return uti_getSourceLine(m_SourceDescriptor, m_SourceStream, buffer, size);
}

void uti_SpawnSinkWithSource::spawnSinkWithSource(cow_String const& program, utl_FilePath const& directory,
                                                  cow_List<cow_String> const& arguments,
                                                  uti_Redirection& redirection,
                                                  cow_Map<cow_String, cow_String> const& environment) {
  m_SourceDescriptor = redirection.PipeStdout();
  try {
    spawnSink(program, directory, arguments, redirection, environment);
  } catch (...) {
    uti_closeSource(m_SourceDescriptor, m_SourceStream);
    throw;
  }
}
