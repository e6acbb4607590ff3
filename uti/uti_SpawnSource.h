#ifndef UTI_UTI_SPAWNSOURCE_H
#define UTI_UTI_SPAWNSOURCE_H

#include <cstdio>

#include "uti/uti_Spawn.h"

// A child whose standard output is a pipe to this object (the source),
// read line by line. The source is closed once a reap finds the child
// ended, on detaching, and at the latest on destruction.
class PLINTOR_API uti_SpawnSource : public uti_Spawn {
 public:
  uti_SpawnSource();
  // Spawns the parsed command text with its standard output on the source.
  uti_SpawnSource(cow_String command, cow_Map<cow_String, cow_String> const& env);
  uti_SpawnSource(uti_SpawnSource const&) = delete;
  uti_SpawnSource& operator=(uti_SpawnSource const&) = delete;
  // Waits without limit for the child unless it was detached or reaped,
  // discarding the output nobody read.
  ~uti_SpawnSource() override;

  // A wait without limit (0) reads and discards the output left unread
  // until the child ends; a timed wait or a poll leaves it to GetLine.
  int Reap(int seconds) override;
  void Detach() override;

  // The next line of the child's output, at most size - 1 characters with
  // its line feed, always terminated: its length, or 0 with an empty buffer
  // at the end of the output or after the source was closed. Blocks until a
  // line comes, the child closes its output or ends. A size below 2 reads
  // nothing and returns 0.
  int GetLine(char* buffer, int size);

 protected:
  // Raises "Stream stdout has already redirected." when the redirection
  // takes standard output already; the source is closed when the spawn
  // fails.
  void spawnSource(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                   uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment);

  // The parent's read end of the child's standard output, -1 when none or
  // once the stream owns it.
  int m_SourceDescriptor;
  // Opened on the source descriptor by the first GetLine.
  FILE* m_SourceStream;
};

#endif
