#ifndef UTL_UTL_FILEPATH_H
#define UTL_UTL_FILEPATH_H

#include "cow/cow_List.h"
#include "cow/cow_ListBlock.h"
#include "cow/cow_ListIter.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// A path parsed once, against a base directory, into a root, a directory, a
// base name and an extension. Paths are held in the backslash form with
// drives and \\host names; Portable() gives the forward-slash form. The
// system is reached through the slash form without the drive, so on Linux
// "a:b" names b in the working directory and a name holding a backslash
// cannot be reached.
//
// Two forms are held whole, in the base name, and never parsed: URLs of the
// library's own scheme ("fnmrdb:...") and names under "Network connectors".
//
// Environment references in the path and the base, %NAME% and $NAME, are
// expanded through utl_EnvironmentProvider; an unset variable stays as
// written. Expansion restarts after each substitution, so values may hold
// references; it stops, leaving the rest as written, after 256
// substitutions in one text or once the text is longer than 64 KiB (a
// variable that refers to itself). A name longer than 255 characters is
// never set.
//
// A value: copies share the four strings. Reading from several threads is
// safe; the parse reads the environment and current directory as they are
// when it runs.
class PLINTOR_API utl_FilePath {
 public:
  utl_FilePath();
  // The parse of path against base (SetFilePath); base may be empty.
  utl_FilePath(cow_String const& path, cow_String const& base);

  // Replaces the whole value by the parse of path against base:
  //  - A rooted (\dir), UNC (\\host\share) or drive-absolute (D:\dir) path
  //    keeps an empty root. The one- and two-character rooted paths "\" and
  //    "\x" are absolute too, unless the base has a drive or a host: then
  //    they take the base's drive or host.
  //  - A drive-relative path (D:file) is resolved against that drive's
  //    current directory (none on Linux: the root stays empty).
  //  - Any other path is resolved against a drive-absolute or UNC base, a
  //    drive base ("D:"), a rooted base on the current drive, or else the
  //    current directory (a relative base is not used).
  //  - "." and "" name the base, or the current directory without one.
  // A trailing backslash is dropped, so a trailing directory becomes the
  // base name; the extension runs from the last '.' of the last component.
  void SetFilePath(cow_String const& path, cow_String const& base);

  // dirName + baseName + extension; the whole text of the special forms.
  cow_String PathName() const;
  // root + dirName + baseName + extension, without a doubled backslash
  // between root and dirName; the whole text of the special forms.
  cow_String AbsolutePathName() const;
  // root + dirName, the same way; empty for the special forms.
  cow_String AbsoluteDirectoryPath() const;
  // baseName + extension; the whole text of the special forms.
  cow_String FileName() const;
  cow_String BaseName() const { return m_BaseName; }
  cow_String DirName() const { return m_DirName; }
  // From the last '.' on, the dot included.
  cow_String Extension() const { return m_Extension; }

  // Backslashes to slashes (Portable) or back (Native) in the root, the
  // directory and the base name; the special forms are left alone.
  utl_FilePath& Portable();
  utl_FilePath& Native();

  // The special forms exist and are readable, and are neither writeable,
  // executable nor directories. Otherwise each asks the system about the
  // absolute path name and answers false on any failure.
  bool Exists() const;
  bool IsReadable() const;
  // An existing file the process may write, or a missing one it could
  // create (tried with a probe file that is removed at once).
  bool IsWriteable() const;
  // A regular file with execute permission.
  bool IsExecutable() const;
  bool IsDir() const;

 private:
  bool IsSpecial() const { return m_IsUrl || m_IsNetworkConnector; }
  PLINTOR_HIDDEN void Clear();

  bool m_IsUrl;
  bool m_IsNetworkConnector;
  cow_String m_Root;
  cow_String m_DirName;
  cow_String m_BaseName;
  cow_String m_Extension;
};

COW_LIST_INSTANCE(extern template, PLINTOR_API, utl_FilePath)

#endif
