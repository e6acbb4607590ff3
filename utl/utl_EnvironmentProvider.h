#ifndef UTL_UTL_ENVIRONMENTPROVIDER_H
#define UTL_UTL_ENVIRONMENTPROVIDER_H

#include <optional>
#include <string>
#include <vector>

#include "typ/plintor_api.h"

// Where the library reads environment variables, the working directory and
// the drives' current directories: utl_FilePath's expansion and resolution,
// utl_getcwd, and every other environment lookup of the library.
//
// By default these come from the process (getenv, getcwd; Linux has no
// drives, so no drive has a current directory). A host or a test installs
// its own provider to give other answers, for example the drive E: with the
// current directory E:\work.
//
// Directories are answered in the library's form: backslash separators and,
// where the provider has them, a drive ("E:\work"). The system provider turns
// "/home/u" into "\home\u".
class PLINTOR_API utl_EnvironmentProvider {
 public:
  virtual ~utl_EnvironmentProvider();
  // The value of the variable, or nothing when it is not set. The name is
  // never null or empty.
  virtual std::optional<std::string> Variable(char const* name) const = 0;
  // Every variable as "NAME=value", in the provider's own order
  // (uti_Spawn::getEnvironment).
  virtual std::vector<std::string> Variables() const = 0;
  // The working directory, or nothing when it cannot be read.
  virtual std::optional<std::string> CurrentDirectory() const = 0;
  // The current directory of drive 1 (A) to 26 (Z), or nothing when that
  // drive has none.
  virtual std::optional<std::string> DriveCurrentDirectory(int drive) const = 0;
};

// Installs the provider (null puts the process's own back) and returns the
// one installed before (null for the process's own). The caller keeps the
// provider alive while it is installed. Installing is meant for start-up and
// tests: a reader on another thread sees the change at its next read, and a
// provider must not be destroyed while a reader may still be using it.
PLINTOR_API utl_EnvironmentProvider const* utl_setEnvironmentProvider(utl_EnvironmentProvider const* provider);

#endif
