/*
 * Tests for directories and adds or removes a trailing backslash, the only separator recognised
 * here.
 */
#include "utl/utl_DirPathUtils.h"

#include "utl/utl_Stat.h"

bool utl_DirPathUtils::CheckDirectory(cow_String const& path) { return utl_Stat(path).IsDirectory(); }

// Removes one backslash at most: "C:\tmp\" becomes "C:\tmp".
cow_String utl_DirPathUtils::TrimSeparator(cow_String const& path) {
  int32_t const n = path.Length();
  if (n == 0 || path.c_str()[n - 1] != '\\') return path;
  if (n == 1) return path;                            // the root "\"
  if (n == 3 && path.c_str()[1] == ':') return path;  // a drive root "D:\"
  return path.Substring(0, n - 1);
}

// An empty path becomes "\".
cow_String utl_DirPathUtils::AddSeparator(cow_String const& path) {
  int32_t const n = path.Length();
  if (n > 0 && path.c_str()[n - 1] == '\\') return path;
  cow_String result(path);
  result += "\\";
  return result;
}
