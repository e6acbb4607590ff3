/*
 * Runs a child process whose standard output the caller reads line by line. Reaping an ended child
 * closes the source, so output still wanted must be read before that.
 */
#include "uti/uti_SpawnSource.h"

#include "uti/impl/uti_SpawnPipeEnds.h"
#include "uti/uti_SpawnParser.h"

uti_SpawnSource::uti_SpawnSource() : m_SourceDescriptor(-1), m_SourceStream(nullptr) {}

uti_SpawnSource::uti_SpawnSource(cow_String command, cow_Map<cow_String, cow_String> const& env)
    : m_SourceDescriptor(-1), m_SourceStream(nullptr) {
  Parser parsed(command, env);
  spawnSource(parsed.m_Command, parsed.m_Directory, parsed.m_Arguments, parsed.m_Redirection, parsed.m_Environment);
}

uti_SpawnSource::~uti_SpawnSource() {
  try {
    uti_SpawnSource::Reap(0);
  } catch (...) {
    // A child whose status cannot be read is left to the base, which hands
    // it to the process service.
  }
  uti_closeSource(m_SourceDescriptor, m_SourceStream);
}

// Only a wait of 0 seconds, which has no limit, drains the output. A result of -1 leaves the
// source open for more reading.
int uti_SpawnSource::Reap(int seconds) { return uti_reapSource(*this, seconds, m_SourceDescriptor, m_SourceStream); }

void uti_SpawnSource::Detach() {
  uti_closeSource(m_SourceDescriptor, m_SourceStream);
  uti_Spawn::Detach();
}

// A line longer than the buffer comes in pieces: with size 5, "abcdef" and a line feed give "abcd"
// (4), then "ef" and the line feed (3).
int uti_SpawnSource::GetLine(char* buffer, int size) {
  return uti_getSourceLine(m_SourceDescriptor, m_SourceStream, buffer, size);
}

void uti_SpawnSource::spawnSource(cow_String const& program, utl_FilePath const& directory,
                                  cow_List<cow_String> const& arguments, uti_Redirection& redirection,
                                  cow_Map<cow_String, cow_String> const& environment) {
  m_SourceDescriptor = redirection.PipeStdout();
  try {
    spawn(program, directory, arguments, redirection, environment, 1);
  } catch (...) {
    uti_closeSource(m_SourceDescriptor, m_SourceStream);
    throw;
  }
}
