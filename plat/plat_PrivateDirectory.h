#ifndef PLAT_PLAT_PRIVATEDIRECTORY_H
#define PLAT_PLAT_PRIVATEDIRECTORY_H

#include <string>

// Makes a directory that only the user may enter (mode 0700), with a fresh
// name prefix + six random characters under parent; nothing that existed is
// reused, so no one else's file or link can stand in it. Paths are in the
// library's form. The new directory's absolute path, or empty with errno
// set.
std::string plat_makePrivateDirectory(std::string const& parent, char const* prefix);

// Removes an empty directory: 0, or -1 with errno set.
int plat_removeDirectory(std::string const& path);

#endif
