/*
 * Supplies the platform name, the remote and secure shell programs and the driver's name. Both
 * shell functions look for an executable in fixed directories through FindProgram, which raises
 * the given message as an error when there is none.
 */
#include "utl/utl_ProgramNames.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "nex/nex_TextException.h"
#include "plat/plat_Environment.h"
#include "typ/atr_TranslateFormat.h"
#include "utl/utl_FilePath.h"

namespace {

bool IsWindowsPlatform(cow_String const& platform) {
  return platform == "nt" || platform == "win86_64" || platform == "win86_32";
}

// The first directory/name that is an executable file, or the error.
cow_String FindProgram(std::initializer_list<char const*> names, std::initializer_list<char const*> directories,
                       char const* notFound) {
  // Names are the outer loop, so their order outweighs that of the directories: remsh in /usr/ucb
  // is taken before rsh in /usr/bin.
  for (char const* name : names)
    for (char const* directory : directories) {
      cow_String candidate(directory);
      candidate += "/";
      candidate += name;
      if (utl_FilePath(candidate, cow_String()).IsExecutable()) return candidate;
    }
  nex_TextException(atr_TranslateFormat(notFound)).Throw(__FILE__, __LINE__);
}

}  // namespace

cow_String utl_getPlatform() { return "linux86_64"; }

cow_String remoteShellCommand() {
  if (IsWindowsPlatform(utl_getPlatform())) return "rsh";
  // Absolute directories only: a relative one would start whatever program
  // the working directory holds under that name.
  return FindProgram({"remsh", "rsh"}, {"/usr/bin", "/usr/bsd", "/usr/net", "/usr/ucb"},
                     "Cannot find remote shell command");
}

cow_String secureShellCommand() {
  if (IsWindowsPlatform(utl_getPlatform())) return "ssh";
  return FindProgram({"ssh"}, {"/usr/bin"}, "Cannot find secure shell command");
}

// Takes the base name of the path in FNR_COMMAND; an unset variable is an error. The base name
// launcher is reported as fnm, any other as it is.
cow_String utl_getDriverName() {
  std::optional<std::string> const command = plat_getEnvironment("FNR_COMMAND");
  if (!command)
    nex_TextException(atr_TranslateFormat("Failed to determine driver name")).Throw(__FILE__, __LINE__);
  utl_FilePath path(cow_String(command->data(), static_cast<int32_t>(command->size())), cow_String());
  cow_String const base = path.Portable().BaseName();
  if (base == "launcher") return "fnm";
  return base;
}
