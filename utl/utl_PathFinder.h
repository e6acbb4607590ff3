#ifndef UTL_UTL_PATHFINDER_H
#define UTL_UTL_PATHFINDER_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Looks a file up along a search-path environment variable such as "PATH".
// Stateless; the environment is only read.
class PLINTOR_API utl_PathFinder {
 public:
  // The first entry of the variable (split at ':'; empty entries are
  // skipped, they do not stand for the working directory) under which
  // subDir/name exists: the entry, a '/' unless the entry ends with '/' or
  // '\' or name begins with '/', subDir and '/' when subDir is not empty,
  // and name, as built. Relative entries are taken from the working
  // directory. Empty when the variable is unset or empty, name is empty or
  // nothing is found; with mustBeReadable, also when the first file found
  // cannot be read (the search ends there).
  //
  // An executable on Linux has no extension, so tryExe (also try name with
  // ".exe") and keepName (then answer without it) have no effect here.
  static cow_String getSubDirPath(cow_String const& variable, cow_String const& subDir, cow_String const& name,
                                  bool mustBeReadable, bool tryExe, bool keepName);
  // getSubDirPath without a sub-directory.
  static cow_String getPath(cow_String const& variable, cow_String const& name, bool mustBeReadable, bool tryExe,
                            bool keepName);
};

#endif
