/*
 * Checks file names before use and wraps a few file calls of the platform layer and the standard
 * library. The name check normalizes a name, settles its extension, tests it against the wanted
 * access and throws a uti_PreCheckFileException at the first failing test; otherwise it returns
 * the name in system form. The other functions work independently and report failure in different
 * ways: copying returns true, the permission query throws, comparing answers false.
 */
#include "uti/uti_FileUtilities.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "nex/nex_TextException.h"
#include "plat/plat_Directory.h"
#include "plat/plat_ErrorText.h"
#include "plat/plat_File.h"
#include "plat/plat_FileRights.h"
#include "plat/plat_FileStatus.h"
#include "plat/plat_SystemPath.h"
#include "typ/atr_TranslateFormat.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_PreCheckFileException.h"
#include "utl/utl_FileExceptionClose.h"
#include "utl/utl_FilePath.h"

namespace {

// A name as the system calls take it: up to its first NUL.
std::string Text(cow_String const& s) { return std::string(s.c_str()); }

// A checked name as the system took it: a drive, which names nothing on
// Linux, is dropped, so the caller is handed the file that was checked.
cow_String SystemName(cow_String const& portable) { return plat_systemPath(Text(portable)).c_str(); }

[[noreturn]] void Refuse(uti_PreCheckFileException::ReasonEnm reason, cow_String const& name) {
  uti_PreCheckFileException(reason, SystemName(name)).Throw(__FILE__, __LINE__);
}

utl_FilePath PortablePath(cow_String const& name) {
  utl_FilePath path(name, cow_String());
  path.Portable();
  return path;
}

// The characters refused in a new file's name, in the order they are tested.
bool HoldsInvalidCharacter(cow_String const& name) {
  // Searches the full length, so characters behind an embedded NUL count too, although Text would
  // cut them off.
  return std::string(name.c_str(), static_cast<size_t>(name.Length())).find_first_of("/\\:*?\"<>|") !=
         std::string::npos;
}

}  // namespace

cow_String uti_PreCheckFile(cow_String const& fileName, uti_AccessModeEnm mode, cow_String const& defaultExtension) {
  if (fileName.IsEmpty()) Refuse(uti_PreCheckFileException::e_EmptyFileName, cow_String());
  utl_FilePath path = PortablePath(fileName);
  // Taken from the name as given, because path may be replaced below once the extension is added.
  utl_FilePath const directory = PortablePath(path.AbsoluteDirectoryPath());
  if (path.IsDir()) Refuse(uti_PreCheckFileException::e_IsDirectory, path.AbsolutePathName());
  // The default is appended as it stands, with no dot supplied here: base name "run" with default
  // ".dat" becomes "run.dat".
  if (path.Extension().IsEmpty()) {
    cow_String extended = path.AbsoluteDirectoryPath();
    extended += path.BaseName();
    extended += defaultExtension;
    path = PortablePath(extended);
  }
  cow_String const result = path.AbsolutePathName();
  if (!directory.Exists()) Refuse(uti_PreCheckFileException::e_DirectoryNotFound, directory.AbsolutePathName());

  // A mode outside the three cases skips the access tests on the file itself.
  switch (static_cast<int32_t>(mode)) {
    case uti_AccessRead:
      if (!path.Exists()) Refuse(uti_PreCheckFileException::e_FileNotFound, result);
      if (!path.IsReadable()) Refuse(uti_PreCheckFileException::e_NoReadPermission, result);
      break;
    case uti_AccessWrite:
      if (path.Exists()) {
        if (!path.IsWriteable()) Refuse(uti_PreCheckFileException::e_NoWritePermission, result);
      } else {
        // Tested just for a name about to be created; an existing file may keep such a name.
        if (HoldsInvalidCharacter(path.FileName())) Refuse(uti_PreCheckFileException::e_InvalidFileName, result);
        // No file exists yet, so a refusal is reported against the directory that would hold it.
        if (!path.IsWriteable())
          Refuse(uti_PreCheckFileException::e_NoDirectoryWritePermission, path.AbsoluteDirectoryPath());
      }
      break;
    case uti_AccessReadWrite:
      // Unlike plain writing, this mode needs an existing file. One with neither right is reported
      // as lacking write permission, which is asked first.
      if (!path.Exists()) Refuse(uti_PreCheckFileException::e_FileNotFound, result);
      if (!path.IsWriteable()) Refuse(uti_PreCheckFileException::e_NoWritePermission, result);
      if (!path.IsReadable()) Refuse(uti_PreCheckFileException::e_NoReadPermission, result);
      break;
    default:
      break;
  }
  return SystemName(result);
}

void uti_SplitPath(cow_String const& path, cow_String& directory, cow_String& file) {
  if (path.IsEmpty()) uti_IOErrorException("PreCheckFile", ENOENT, path).Throw(__FILE__, __LINE__);
  utl_FilePath const p(path, cow_String());
  // A directory is not split: both outputs are emptied, overwriting what the caller had in them.
  if (p.IsDir()) {
    directory = cow_String();
    file = cow_String();
    return;
  }
  directory = p.DirName();
  file = p.FileName();
}

// Returns true on failure, after writing the reason to stderr, and false on success.
bool uti_fileCopy(cow_String const& from, cow_String const& to) {
  // The standard copy refuses a target that is the source itself before it
  // opens it, so the file is never cut to nothing.
  std::error_code error;
  std::filesystem::copy_file(plat_systemPath(Text(from)), plat_systemPath(Text(to)),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (!error) return false;
  std::fprintf(stderr, "Copy file failed: %s\n", error.message().c_str());
  return true;
}

// Compares device and index rather than spelling, so two hard links to one file match. False also
// comes back when either status call fails, so it does not prove that the files differ.
bool uti_SameFile(cow_String const& a, cow_String const& b) {
  plat_FileStatus first;
  plat_FileStatus second;
  if (plat_statPath(Text(a), first) != 0 || plat_statPath(Text(b), second) != 0) return false;
  return first.device == second.device && first.index == second.index;
}

uint32_t uti_GetFilePermissionsForEveryone(char const* fileName) {
  std::string const name = fileName ? fileName : "";
  // Opened for reading, as the rights are asked of a readable file, but
  // without waiting for a FIFO's writer.
  int const fd = plat_openFile(name, plat_e_OpenToInspect);
  if (fd < 0) {
    std::string const reason = plat_getRuntimeErrorText(errno);
    nex_TextException(atr_TranslateFormat("error: %s:  Can't open file \n", reason.c_str())).Throw(__FILE__, __LINE__);
  }
  uint32_t rights = 0;
  int const queried = plat_everyoneRights(fd, rights);
  // Saved now because closing the descriptor may overwrite errno before the failed query is
  // reported.
  int const queryError = errno;
  // Closed before a failed query is thrown, so that path does not leak the descriptor. If both
  // calls fail, the close error is the one thrown.
  if (plat_closeFile(fd) != 0)
    utl_FileExceptionClose(errno, cow_String(name.c_str()), atr_TranslateFormat("CloseHandle")).Throw(__FILE__, __LINE__);
  if (queried != 0) {
    std::string const reason = plat_getRuntimeErrorText(queryError);
    nex_TextException(atr_TranslateFormat("*** Error: %s:  could not GetSecurityInfo \n", reason.c_str()))
        .Throw(__FILE__, __LINE__);
  }
  return rights;
}

int uti_mkdir(cow_String const& path) { return plat_makeDirectory(Text(path)); }
