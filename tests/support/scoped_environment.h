#ifndef TESTS_SUPPORT_SCOPED_ENVIRONMENT_H
#define TESTS_SUPPORT_SCOPED_ENVIRONMENT_H

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "utl/utl_EnvironmentProvider.h"

// Gives the library an environment of the test's own for one scope: the
// variables, the working directory and the drives' current directories set
// here. Started empty (the default), nothing else is set, whatever the
// process holds; started from the process, what is not set or unset here is
// the process's own. The provider installed before comes back at the end.
//
//   ScopedEnvironment env;
//   env.SetCurrentDirectory("E:\\work");
//   env.SetDriveDirectory('E', "E:\\work");
//   env.Set("HOME", "D:\\h");
//
//   ScopedEnvironment env(ScopedEnvironment::e_FromProcess);
//   env.Set("FNR_IO_TRACK", "1");
class ScopedEnvironment : public utl_EnvironmentProvider {
 public:
  enum Start { e_Empty, e_FromProcess };

  explicit ScopedEnvironment(Start start = e_Empty) : m_FromProcess(start == e_FromProcess) {
    m_Previous = utl_setEnvironmentProvider(this);
  }
  ~ScopedEnvironment() override { utl_setEnvironmentProvider(m_Previous); }
  ScopedEnvironment(ScopedEnvironment const&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;

  void Set(std::string const& name, std::string const& value) {
    m_Variables[name] = value;
    m_Unset.erase(name);
  }
  void Unset(std::string const& name) {
    m_Variables.erase(name);
    m_Unset.insert(name);
  }
  // Nothing: the working directory cannot be read.
  void SetCurrentDirectory(std::optional<std::string> directory) {
    m_Current = std::move(directory);
    m_CurrentSet = true;
  }
  void SetDriveDirectory(char drive, std::string const& directory) { m_Drives[Number(drive)] = directory; }

  std::optional<std::string> Variable(char const* name) const override {
    auto const found = m_Variables.find(name);
    if (found != m_Variables.end()) return found->second;
    if (!m_FromProcess || m_Unset.count(name)) return std::nullopt;
    char const* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  }
  // The process's entries still in force (from the process only), then the
  // ones set here in name order.
  std::vector<std::string> Variables() const override {
    std::vector<std::string> entries;
    if (m_FromProcess) {
      for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        std::string const text(*entry);
        std::string const name = text.substr(0, text.find('='));
        if (!m_Variables.count(name) && !m_Unset.count(name)) entries.push_back(text);
      }
    }
    for (auto const& [name, value] : m_Variables) entries.push_back(name + "=" + value);
    return entries;
  }
  std::optional<std::string> CurrentDirectory() const override {
    if (m_CurrentSet || !m_FromProcess) return m_Current;
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return std::nullopt;
    std::string library(buffer);
    for (char& c : library)
      if (c == '/') c = '\\';
    return library;
  }
  std::optional<std::string> DriveCurrentDirectory(int drive) const override {
    auto const found = m_Drives.find(drive);
    if (found == m_Drives.end()) return std::nullopt;
    return found->second;
  }

 private:
  static int Number(char drive) { return (drive >= 'a' ? drive - 'a' : drive - 'A') + 1; }

  bool m_FromProcess;
  utl_EnvironmentProvider const* m_Previous = nullptr;
  std::map<std::string, std::string> m_Variables;
  std::set<std::string> m_Unset;
  std::optional<std::string> m_Current;
  bool m_CurrentSet = false;
  std::map<int, std::string> m_Drives;
};

#endif
