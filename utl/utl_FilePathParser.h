#ifndef UTL_UTL_FILEPATHPARSER_H
#define UTL_UTL_FILEPATHPARSER_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Takes a path text apart without touching the file system. A text is
// Windows style when it holds none of < > " / | and no control character;
// otherwise its parts are read the Unix way, at '/'. A part that is not
// there is the empty text ('\0' for the drive). The directory excludes its
// last separator and the extension its dot: d:\a\b\c.txt has the directory
// \a\b, the base name c and the extension txt.
class PLINTOR_API utl_FilePathParser {
 public:
  static bool IsWindowsStyle(cow_String const& s);
  // Holds a '/', or holds no '\' and has no drive.
  static bool IsUnixStyle(cow_String const& s);
  // The lower-case drive letter of "<letter>:..."; whatever the style.
  static char Drive(cow_String const& s);
  static bool HasDrive(cow_String const& s);
  // srv of \\srv\share\f; empty unless a backslash follows the host.
  static cow_String Host(cow_String const& s);
  static bool HasHost(cow_String const& s);
  static cow_String DirName(cow_String const& s);
  static cow_String BaseName(cow_String const& s);
  static cow_String Extension(cow_String const& s);
  static bool HasDirName(cow_String const& s);
  // The name is not empty and does not begin with its last '.' (.profile
  // has no base name).
  static bool HasBaseName(cow_String const& s);
  static bool HasExtension(cow_String const& s);
};

#endif
