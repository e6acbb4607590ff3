#ifndef UTL_UTL_DIRPATHUTILS_H
#define UTL_UTL_DIRPATHUTILS_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Directory paths in the library's backslash form.
class PLINTOR_API utl_DirPathUtils {
 public:
  // Whether the path names an existing directory. A missing path answers
  // false; a missing directory on the way raises utl_Stat's
  // nex_SystemErrorException.
  static bool CheckDirectory(cow_String const& path);
  // Without one trailing backslash; a root ("\" or "D:\") stays as it is.
  static cow_String TrimSeparator(cow_String const& path);
  // With a trailing backslash unless it has one; "" becomes "\".
  static cow_String AddSeparator(cow_String const& path);
};

#endif
