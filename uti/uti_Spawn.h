#ifndef UTI_UTI_SPAWN_H
#define UTI_UTI_SPAWN_H

#include "cow/cow_List.h"
#include "cow/cow_Map.h"
#include "cow/cow_String.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "uti/uti_Redirection.h"
#include "utl/utl_FilePath.h"

// A child process started from a program, its arguments, an environment and
// a redirection of its three standard streams; the caller polls it, waits
// for it with or without a time limit, kills it or lets it go. Everything
// runs on the caller's thread. An object is used by one thread at a time.
//
// The child gets the program and each argument exactly as given: no command
// line is built and no shell runs. A host that ignores SIGCHLD lets the
// system collect its children, and their exit codes cannot be read.
class PLINTOR_API uti_Spawn : public mem_AllocationOperators {
 public:
  // A spawn request built from one command text (uti/uti_SpawnParser.h).
  class Parser;

  uti_Spawn();
  // Spawns the program of the parsed command text with mode 1. The child
  // gets exactly the entries of env; an empty map gives it the caller's
  // environment.
  uti_Spawn(cow_String command, cow_Map<cow_String, cow_String> const& env);
  // Leaves the child alone. A child never collected is handed to the
  // process service, which collects it once it has ended.
  virtual ~uti_Spawn();
  // The object holds its child's pidfd: a copy would close it twice, and
  // could then wait on a number the system has given to another file.
  uti_Spawn(uti_Spawn const&) = delete;
  uti_Spawn& operator=(uti_Spawn const&) = delete;

  // Polls the child, then answers whether it still runs.
  virtual bool IsRunning();
  // Waits up to seconds for the child (0 without limit, below 0 not at all)
  // and answers its exit code: -1 while it runs or when a signal ended it.
  virtual int Reap(int seconds);
  // Lets the child go: not running any more, exit code 86.
  virtual void Detach();

  // Asks the system to end the child: 0, or -1 when that fails.
  int Kill();
  int Interrupt();

  // The first child found ended, waiting without limit when none is yet.
  // Null for a count below 1.
  static uti_Spawn* waitForAny(uti_Spawn** children, int count);
  // Reaps every child within seconds in all and answers how many still run.
  static int waitForAll(uti_Spawn** children, int count, int seconds);

  static int AndWait(cow_String command, cow_Map<cow_String, cow_String> const& env);
  static void AndExit(cow_String command, cow_Map<cow_String, cow_String> const& env);
  static void Daemon(cow_String command, cow_Map<cow_String, cow_String> const& env);

  // The calling process's environment as a map.
  static cow_Map<cow_String, cow_String> getEnvironment();

 protected:
  // Starts the child. The directory is not used. The redirection is
  // consumed: its descriptors are closed and reset to -1. A mode below 0
  // starts the child in a new session.
  void spawn(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
             uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment, int mode);
  // The executable a program name stands for, searched on PATH.
  static utl_FilePath FindCommand(cow_String name);

 private:
  static int AndWait(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                     uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment);
  static void AndExit(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                      uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment);
  static void Daemon(cow_String const& program, utl_FilePath const& directory, cow_List<cow_String> const& arguments,
                     uti_Redirection& redirection, cow_Map<cow_String, cow_String> const& environment);

  // The child: its process id and the descriptor that names it (a pidfd),
  // both -1 when none is held.
  int m_ProcessId;
  int m_ProcessFd;
  int m_ExitCode;
  bool m_Running;
};

#endif
