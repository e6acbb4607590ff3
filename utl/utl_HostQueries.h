#ifndef UTL_UTL_HOSTQUERIES_H
#define UTL_UTL_HOSTQUERIES_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Questions about the machine and the process, answered without raising:
// a failure gives the empty string, -1 or false.

// The local date as "%d-%b-%Y" (05-Mar-2008, the month in the current
// locale) and the local time as "%H:%M:%S".
PLINTOR_API cow_String utl_getDate();
PLINTOR_API cow_String utl_getTime();
// The host name, and the effective user's login name.
PLINTOR_API cow_String utl_getHostName();
PLINTOR_API cow_String utl_getUserName();
// The working directory in the library's form ("/home/u" reads "\home\u"),
// as the installed utl_EnvironmentProvider answers it.
PLINTOR_API cow_String utl_getcwd();

// The number of processors online, never below 1.
PLINTOR_API int utl_getNumberCpus();
// The clock speed of processor 0 in MHz: its cpufreq maximum, else the
// "cpu MHz" of /proc/cpuinfo; -1 when neither is there.
PLINTOR_API int utl_getCpusClockSpeed();

// An advisory lock on the whole file behind the descriptor, with flock's
// rules: the lock belongs to the open file, so another descriptor of the same
// file conflicts with it even in the same process. Operations: 1 shared, 2
// exclusive (both waiting), 5 shared and 6 exclusive failing at once when the
// lock is taken, 8 unlock. 0 on success; -1 with errno on failure, EINVAL for
// any other operation (and no lock is touched).
PLINTOR_API int utl_flock(int fd, int operation);
// Keeps the descriptor, or the socket, out of child processes (close on
// exec). False for a bad descriptor and for the socket -1.
PLINTOR_API bool utl_noInheritFile(int fd);
PLINTOR_API bool utl_noInheritSocket(int socket);
// Sleeps that many milliseconds and returns 1.
PLINTOR_API int utl_sleep(unsigned int milliseconds);
// Starts the socket library: nothing to start on Linux.
PLINTOR_API void utl_InitializeWinsock();

#endif
