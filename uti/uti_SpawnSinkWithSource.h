#ifndef UTI_UTI_SPAWNSINKWITHSOURCE_H
#define UTI_UTI_SPAWNSINKWITHSOURCE_H

#include <cstdio>

#include "uti/uti_SpawnSink.h"

// A child with a sink for its standard input and a source for its standard
// output, read line by line.
class PLINTOR_API uti_SpawnSinkWithSource : public uti_SpawnSink {
 public:
  uti_SpawnSinkWithSource();
  uti_SpawnSinkWithSource(cow_String command, cow_Map<cow_String, cow_String> const& env);
  ~uti_SpawnSinkWithSource() override;

  // Closes the sink while the child runs, then reaps as uti_SpawnSource.
  int Reap(int seconds) override;
  // Closes the source and lets the child go; the sink stays open until
  // destruction.
  void Detach() override;

  // As uti_SpawnSource::GetLine.
  int GetLine(char* buffer, int size);

 protected:
  // The source is made before the sink; both are closed when the spawn
  // fails.
  void spawnSinkWithSource(cow_String const& program, utl_FilePath const& directory,
                           cow_List<cow_String> const& arguments, uti_Redirection& redirection,
                           cow_Map<cow_String, cow_String> const& environment);

  int m_SourceDescriptor;
  FILE* m_SourceStream;
};

#endif
