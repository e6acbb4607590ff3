#ifndef TESTS_SUPPORT_SCOPED_ENVIRONMENT_H
#define TESTS_SUPPORT_SCOPED_ENVIRONMENT_H

#include <map>
#include <optional>
#include <string>

#include "utl/utl_EnvironmentProvider.h"

// Gives the library an environment of the test's own for one scope: the
// variables, the working directory and the drives' current directories set
// here, and nothing else (an unset variable is unset, whatever the process
// holds). The provider that was installed before comes back at the end.
//
//   ScopedEnvironment env;
//   env.SetCurrentDirectory("E:\\work");
//   env.SetDriveDirectory('E', "E:\\work");
//   env.Set("HOME", "D:\\h");
class ScopedEnvironment : public utl_EnvironmentProvider {
 public:
  ScopedEnvironment() { m_Previous = utl_setEnvironmentProvider(this); }
  ~ScopedEnvironment() override { utl_setEnvironmentProvider(m_Previous); }
  ScopedEnvironment(ScopedEnvironment const&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;

  void Set(std::string const& name, std::string const& value) { m_Variables[name] = value; }
  void Unset(std::string const& name) { m_Variables.erase(name); }
  // Without a current directory the working directory cannot be read.
  void SetCurrentDirectory(std::optional<std::string> directory) { m_Current = std::move(directory); }
  void SetDriveDirectory(char drive, std::string const& directory) { m_Drives[Number(drive)] = directory; }

  std::optional<std::string> Variable(char const* name) const override {
    auto const found = m_Variables.find(name);
    if (found == m_Variables.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> CurrentDirectory() const override { return m_Current; }
  std::optional<std::string> DriveCurrentDirectory(int drive) const override {
    auto const found = m_Drives.find(drive);
    if (found == m_Drives.end()) return std::nullopt;
    return found->second;
  }

 private:
  static int Number(char drive) { return (drive >= 'a' ? drive - 'a' : drive - 'A') + 1; }

  utl_EnvironmentProvider const* m_Previous = nullptr;
  std::map<std::string, std::string> m_Variables;
  std::optional<std::string> m_Current;
  std::map<int, std::string> m_Drives;
};

#endif
