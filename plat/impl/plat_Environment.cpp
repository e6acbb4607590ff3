/*
 * Answers questions about environment variables and the working directory through one replaceable
 * provider. The free functions check their arguments and forward to the current provider, which is
 * the system one, backed by getenv, environ and getcwd, until plat_setEnvironmentProvider installs
 * another.
 */
#include "plat/plat_Environment.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "plat/plat_SystemPath.h"

extern char** environ;

namespace {

class SystemProvider final : public plat_EnvironmentProvider {
 public:
  std::optional<std::string> Variable(char const* name) const override {
    char const* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  }

  std::vector<std::string> Variables() const override {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
    return entries;
  }

  // Grows the buffer until the whole path fits: Linux paths have no short
  // limit.
  std::optional<std::string> CurrentDirectory() const override {
    std::string buffer(256, '\0');
    for (;;) {
      if (::getcwd(buffer.data(), buffer.size())) {
        buffer.resize(std::char_traits<char>::length(buffer.c_str()));
        return plat_libraryPath(buffer);
      }
      // ERANGE means the buffer was too small, so it doubles: 256, 512, 1024 and so on. Any other
      // error, or a buffer already above 16 MiB, gives up.
      if (errno != ERANGE || buffer.size() > (1u << 24)) return std::nullopt;
      buffer.resize(buffer.size() * 2);
    }
  }

  std::optional<std::string> DriveCurrentDirectory(int) const override { return std::nullopt; }
  // No drives: no need to read the working directory to find none.
  std::optional<std::string> CurrentDrive() const override { return std::nullopt; }
};

SystemProvider const s_System;
// Atomic, so a provider can be swapped while other threads call; the acquire load in Provider()
// sees the object as it was when installed.
std::atomic<plat_EnvironmentProvider const*> s_Provider{&s_System};

plat_EnvironmentProvider const& Provider() { return *s_Provider.load(std::memory_order_acquire); }

}  // namespace

// Default for providers with drive letters: "C:/work" gives "C:", while "/home" gives nothing.
std::optional<std::string> plat_EnvironmentProvider::CurrentDrive() const {
  std::optional<std::string> const cwd = CurrentDirectory();
  if (!cwd || cwd->size() < 2 || (*cwd)[1] != ':') return std::nullopt;
  char const c = (*cwd)[0];
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
  return cwd->substr(0, 2);
}

plat_EnvironmentProvider const& plat_systemEnvironmentProvider() { return s_System; }

// Returns the previous provider so that the caller can restore it; null reinstates the system one.
// Only the address is kept, so the provider must outlive its use.
plat_EnvironmentProvider const* plat_setEnvironmentProvider(plat_EnvironmentProvider const* provider) {
  return s_Provider.exchange(provider ? provider : &s_System, std::memory_order_acq_rel);
}

std::optional<std::string> plat_getEnvironment(char const* name) {
  if (!name || !*name) return std::nullopt;
  return Provider().Variable(name);
}

std::vector<std::string> plat_getEnvironmentVariables() { return Provider().Variables(); }

std::optional<std::string> plat_getCurrentDirectory() { return Provider().CurrentDirectory(); }

std::optional<std::string> plat_getCurrentDrive() { return Provider().CurrentDrive(); }

std::optional<std::string> plat_getDriveCurrentDirectory(int drive) {
  // Drives count from 1 to 26, one per letter; other numbers never reach the provider.
  if (drive < 1 || drive > 26) return std::nullopt;
  return Provider().DriveCurrentDirectory(drive);
}
