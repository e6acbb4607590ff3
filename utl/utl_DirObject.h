#ifndef UTL_UTL_DIROBJECT_H
#define UTL_UTL_DIROBJECT_H

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "utl/utl_FilePath.h"

// A snapshot of one directory's listing, taken at construction (or
// Rescan): its files and its subdirectories, "." and ".." included, each as
// the directory's absolute path, a backslash and the entry's name. Both
// lists hold the entries in the reverse of the system's scan order; the
// searches answer in scan order. A directory that cannot be listed gives
// empty lists. A symbolic link lists as what it names.
class PLINTOR_API utl_DirObject {
 public:
  explicit utl_DirObject(utl_FilePath const& directory);

  cow_List<utl_FilePath> GetAllFileNames() const { return m_Files; }
  cow_List<utl_FilePath> GetAllDirNames() const { return m_Directories; }
  // The files in scan order, then the directories in scan order.
  cow_List<utl_FilePath> GetAllEntries() const;

  // The files whose name contains text (in upper case on both sides with
  // ignoreCase), each as its bare name resolved against the working
  // directory.
  cow_List<utl_FilePath> PrefixMatchFilenames(cow_String const& text, bool ignoreCase) const;
  // The files whose name from its last '.' on equals extension byte for
  // byte; a name whose only '.' leads it is skipped, and a name without a
  // '.' matches only "". Bare names, as above.
  cow_List<utl_FilePath> FindFileNamesWithExtension(cow_String const& extension) const;
  // The subdirectories whose full path contains text, as full paths.
  cow_List<utl_FilePath> PrefixMatchDirNames(cow_String const& text) const;
  // PrefixMatchFilenames (case-sensitive), then PrefixMatchDirNames.
  cow_List<utl_FilePath> PrefixMatchAllEntries(cow_String const& text) const;

  void Rescan();

  // The first entry of the list; an empty list raises nex_TextException.
  utl_FilePath FirstFile() const;
  utl_FilePath FirstDir() const;

  int GetFileCount() const { return m_FileCount; }
  int GetDirCount() const { return m_DirCount; }

 private:
  PLINTOR_HIDDEN void ReadDirectory();

  utl_FilePath m_Directory;
  cow_List<utl_FilePath> m_Files;
  cow_List<utl_FilePath> m_Directories;
  int m_FileCount;
  int m_DirCount;
};

#endif
