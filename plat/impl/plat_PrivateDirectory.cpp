/*
 * Creates uniquely named directories through mkdtemp and removes empty ones, converting paths
 * between library and system form on the way in and out.
 */
#include "plat/plat_PrivateDirectory.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "plat/plat_SystemPath.h"

std::string plat_makePrivateDirectory(std::string const& parent, char const* prefix) {
  std::string base = plat_systemPath(parent);
  if (base.empty()) {
    errno = ENOENT;
    return std::string();
  }
  // A relative parent is made absolute, so the returned path stays valid if the working directory
  // changes later.
  if (base[0] != '/') {
    std::vector<char> cwd(4096);
    while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
      if (errno != ERANGE) return std::string();
      cwd.resize(cwd.size() * 2);
    }
    base = std::string(cwd.data()) + "/" + base;
  }
  if (base.back() != '/') base += '/';
  // mkdtemp replaces the six X's in place: "/tmp" with prefix "ab" gives "/tmp/abXXXXXX".
  std::string name = base + (prefix != nullptr ? prefix : "") + "XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  // mkdtemp makes the directory with mode 0700.
  if (::mkdtemp(buffer.data()) == nullptr) return std::string();
  return plat_libraryPath(std::string(buffer.data()));
}

int plat_removeDirectory(std::string const& path) { return ::rmdir(plat_systemPath(path).c_str()); }
