/*
 * Thin wrappers that give the rest of the library host facts, file locks and sleep through the
 * platform layer. The text queries turn a missing host name, user name or directory into an empty
 * string, so callers get no separate error.
 */
#include "utl/utl_HostQueries.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "plat/plat_Environment.h"
#include "plat/plat_FileHandle.h"
#include "plat/plat_Host.h"

namespace {

cow_String ToCow(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

}  // namespace

cow_String utl_getDate() { return ToCow(plat_formatLocalTime("%d-%b-%Y")); }

cow_String utl_getTime() { return ToCow(plat_formatLocalTime("%H:%M:%S")); }

cow_String utl_getHostName() { return ToCow(plat_getHostName().value_or(std::string())); }

cow_String utl_getUserName() { return ToCow(plat_getUserName().value_or(std::string())); }

cow_String utl_getcwd() { return ToCow(plat_getCurrentDirectory().value_or(std::string())); }

int utl_getNumberCpus() { return plat_getProcessorCount(); }

int utl_getCpusClockSpeed() { return plat_getProcessorSpeedMHz(); }

// Codes 5 and 6 are 1 and 2 with 4 added, which passes true as the last argument. Any other code,
// such as 4 alone, returns -1 with errno set to EINVAL and touches no lock.
int utl_flock(int fd, int operation) {
  switch (operation) {
    case 1: return plat_lockFile(fd, plat_e_LockShared, false);
    case 2: return plat_lockFile(fd, plat_e_LockExclusive, false);
    case 5: return plat_lockFile(fd, plat_e_LockShared, true);
    case 6: return plat_lockFile(fd, plat_e_LockExclusive, true);
    case 8: return plat_lockFile(fd, plat_e_Unlock, false);
    default:
      errno = EINVAL;
      return -1;
  }
}

bool utl_noInheritFile(int fd) { return plat_setCloseOnExec(fd); }

// -1 is refused before the platform call is made.
bool utl_noInheritSocket(int socket) { return socket != -1 && plat_setCloseOnExec(socket); }

// The result is 1 whatever the duration.
int utl_sleep(unsigned int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return 1;
}

void utl_InitializeWinsock() {}
