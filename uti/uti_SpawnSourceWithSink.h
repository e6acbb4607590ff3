#ifndef UTI_UTI_SPAWNSOURCEWITHSINK_H
#define UTI_UTI_SPAWNSOURCEWITHSINK_H

#include "uti/uti_SpawnSource.h"

// A child with a source for its standard output and a sink for its standard
// input.
class PLINTOR_API uti_SpawnSourceWithSink : public uti_SpawnSource {
 public:
  uti_SpawnSourceWithSink();
  uti_SpawnSourceWithSink(cow_String command, cow_Map<cow_String, cow_String> const& env);
  ~uti_SpawnSourceWithSink() override;

  // Closes the sink while the child runs, then reaps as uti_SpawnSource.
  int Reap(int seconds) override;
  // Closes the sink while the child runs, then detaches as uti_SpawnSource.
  void Detach() override;

 protected:
  // The sink is made before the source; both are closed when the spawn
  // fails.
  void spawnSourceWithSink(cow_String const& program, utl_FilePath const& directory,
                           cow_List<cow_String> const& arguments, uti_Redirection& redirection,
                           cow_Map<cow_String, cow_String> const& environment);

  int m_SinkDescriptor;
};

#endif
