#ifndef PLAT_PLAT_ENVIRONMENT_H
#define PLAT_PLAT_ENVIRONMENT_H

#include <optional>
#include <string>
#include <vector>

// The process environment and the current directories, read through one
// replaceable provider. Internal to the library; nothing here is exported
// (utl/utl_EnvironmentProvider.h is the exported way in).

// What a provider answers. Directories are in the library's form: backslash
// separators, with a drive ("E:\work") where the system has drives.
class plat_EnvironmentProvider {
 public:
  virtual ~plat_EnvironmentProvider() = default;
  // The value of the variable, or nothing when it is not set. The name is
  // never null or empty.
  virtual std::optional<std::string> Variable(char const* name) const = 0;
  // Every variable as "NAME=value", in the environment's own order.
  virtual std::vector<std::string> Variables() const = 0;
  // The process's working directory, or nothing when it cannot be read.
  virtual std::optional<std::string> CurrentDirectory() const = 0;
  // The current directory of drive 1 (A) to 26 (Z), or nothing when the
  // drive has none.
  virtual std::optional<std::string> DriveCurrentDirectory(int drive) const = 0;
  // The current drive ("E:"): the first two characters of the current
  // directory when they are a letter and ':'; nothing otherwise.
  virtual std::optional<std::string> CurrentDrive() const;
};

// The system's own provider: the process environment and getcwd. Linux has
// no drives, so it knows no drive's current directory.
plat_EnvironmentProvider const& plat_systemEnvironmentProvider();

// Installs a provider (null: the system's) and returns the one it replaces.
// The provider must outlive its installation; readers on other threads see
// the change at their next read.
plat_EnvironmentProvider const* plat_setEnvironmentProvider(plat_EnvironmentProvider const* provider);

// The value of the variable, or nothing when it is not set. A variable set
// to the empty text is set. A null or empty name is never set.
std::optional<std::string> plat_getEnvironment(char const* name);
// Every variable as "NAME=value", in the environment's own order.
std::vector<std::string> plat_getEnvironmentVariables();
// The working directory in the library's form, or nothing.
std::optional<std::string> plat_getCurrentDirectory();
// The current drive ("E:"), or nothing where the system has no drives.
std::optional<std::string> plat_getCurrentDrive();
// Drive 1 (A) to 26 (Z)'s current directory; nothing for another number.
std::optional<std::string> plat_getDriveCurrentDirectory(int drive);

#endif
