/*
 * Looks for a file in the directories listed in an environment variable, separated by colons, and
 * returns the first path that exists. An empty result stands for no match, an unset or empty
 * variable, or an empty name.
 */
#include "utl/utl_PathFinder.h"

#include <optional>
#include <string>

#include "plat/plat_Environment.h"
#include "utl/utl_FilePath.h"

cow_String utl_PathFinder::getSubDirPath(cow_String const& variable, cow_String const& subDir, cow_String const& name,
                                         bool mustBeReadable, bool /*tryExe*/, bool /*keepName*/) {
  std::optional<std::string> const value = plat_getEnvironment(variable.c_str());
  if (!value || value->empty() || name.IsEmpty()) return cow_String();
  bool const rootedName = name.c_str()[0] == '/';
  for (size_t start = 0; start <= value->size();) {
    // The last entry has no colon, so its end is cut to the string's size; start then becomes size
    // + 1 and the loop ends. For /a::/b the entries are /a, an empty one that is skipped, and /b.
    size_t const end = std::min(value->find(':', start), value->size());
    std::string const entry = value->substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    cow_String candidate(entry.data(), static_cast<int32_t>(entry.size()));
    if (entry.back() != '/' && entry.back() != '\\' && !rootedName) candidate += "/";
    if (!subDir.IsEmpty()) {
      candidate += subDir;
      candidate += "/";
    }
    candidate += name;
    utl_FilePath const file(candidate, cow_String());
    if (!file.Exists()) continue;
    // The first file found decides: if it cannot be read, later directories are not tried.
    if (mustBeReadable && !file.IsReadable()) return cow_String();
    return candidate;
  }
  return cow_String();
}

cow_String utl_PathFinder::getPath(cow_String const& variable, cow_String const& name, bool mustBeReadable,
                                   bool tryExe, bool keepName) {
  return getSubDirPath(variable, cow_String(), name, mustBeReadable, tryExe, keepName);
}
