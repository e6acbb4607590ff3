#ifndef UTL_UTL_PROGRAMNAMES_H
#define UTL_UTL_PROGRAMNAMES_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Names of programs that other code starts.

// The platform this library was built for: "linux86_64".
PLINTOR_API cow_String utl_getPlatform();

// The remote shell: the first of remsh and rsh, in /usr/bin, /usr/bsd,
// /usr/net or /usr/ucb (in that order), that is an executable file. On the
// Windows platforms the bare name "rsh". Raises a nex_TextException "Cannot
// find remote shell command" when there is none.
//
// rsh sends everything in clear text and lets hosts in on trust alone; it
// is offered because starting it is what callers ask for, not as a safe
// channel. Prefer secureShellCommand.
PLINTOR_API cow_String remoteShellCommand();

// The secure shell: /usr/bin/ssh when it is an executable file; on the
// Windows platforms the bare name "ssh". Raises a nex_TextException "Cannot
// find secure shell command" when there is none.
PLINTOR_API cow_String secureShellCommand();

// The driver program that launched the process: the base name (without
// extension) of "FNR_COMMAND", with "launcher" answered as "fnm". Raises a
// nex_TextException "Failed to determine driver name" when the variable is
// not set.
PLINTOR_API cow_String utl_getDriverName();

#endif
