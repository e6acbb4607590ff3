#ifndef UTI_UTI_FILEUTILITIES_H
#define UTI_UTI_FILEUTILITIES_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// Questions about files asked before the application uses them, and a copy
// and a new directory. No state is shared: each may be called from several
// threads at once, and answers for the file system as it is at the call.
// Names reach the system with their backslashes turned into slashes and a
// drive dropped; relative names are taken from the working directory.

// The access uti_PreCheckFile checks for; any other value asks for none.
enum uti_AccessModeEnm : int32_t { uti_AccessRead = 0, uti_AccessWrite = 1, uti_AccessReadWrite = 2 };

// The absolute path of the file as the system names it (forward slashes, a
// drive dropped) when it may be used as mode asks; otherwise raises
// uti_PreCheckFileException with its reason and the name in the same form.
// A name without an extension takes defaultExtension (with its own dot)
// before the file is tested. Relative names are resolved against the
// library's current directory. A new file's name is refused when it holds
// any of / \ : * ? " < > | (the application's names stay portable).
PLINTOR_API cow_String uti_PreCheckFile(cow_String const& fileName, uti_AccessModeEnm mode,
                                        cow_String const& defaultExtension);

// The directory part of the path as written (in the library's backslash
// form, ending with a backslash; empty for a bare name) and its file name;
// both empty when the path names an existing directory. An empty path
// raises uti_IOErrorException.
PLINTOR_API void uti_SplitPath(cow_String const& path, cow_String& directory, cow_String& file);

// Copies from over to, replacing what to holds. True when the copy failed:
// then "Copy file failed: " and the reason have gone to the standard error
// stream. Copying a file onto itself, under any of its names, fails and
// leaves it whole.
PLINTOR_API bool uti_fileCopy(cow_String const& from, cow_String const& to);

// Whether the two names, symbolic links followed, are one file (the same
// device and inode); false when either cannot be reached.
PLINTOR_API bool uti_SameFile(cow_String const& a, cow_String const& b);

// The rights of everyone on the file as a Windows access mask: read
// 0x120089, write 0x120116 and execute 0x1200A0, or-ed together as the
// file's permission bits for others allow (POSIX ACL entries are not
// consulted). The file is opened for reading first (a FIFO without waiting
// for a writer); a file that cannot be raises nex_TextException, and a
// failed close utl_FileExceptionClose.
PLINTOR_API uint32_t uti_GetFilePermissionsForEveryone(char const* fileName);

// Makes the directory with the permission bits 0777 less the umask: 0, or
// -1 with errno set. Raises nothing.
PLINTOR_API int uti_mkdir(cow_String const& path);

#endif
