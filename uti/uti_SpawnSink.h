#ifndef UTI_UTI_SPAWNSINK_H
#define UTI_UTI_SPAWNSINK_H

#include "uti/uti_Spawn.h"

// A child whose standard input is a pipe from this object (the sink). The
// sink is closed when the child is reaped or detached while it runs, so the
// child sees the end of its input, and at the latest on destruction.
class PLINTOR_API uti_SpawnSink : public uti_Spawn {
 public:
  uti_SpawnSink();
  // Spawns the parsed command text with its standard input on the sink.
  uti_SpawnSink(cow_String command, cow_Map<cow_String, cow_String> const& env);
  uti_SpawnSink(uti_SpawnSink const&) = delete;
  uti_SpawnSink& operator=(uti_SpawnSink const&) = delete;
  // Waits without limit for the child unless it was detached or reaped.
  ~uti_SpawnSink() override;

  int Reap(int seconds) override;
  void Detach() override;

 protected:
  // Raises "Stream stdin has already redirected." when the redirection
  // takes standard input already; the sink is closed when the spawn fails.
  void spawnSink(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                 uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment);
  // The parent's write end of the child's standard input, -1 when none.
  int m_SinkDescriptor;
};

#endif
