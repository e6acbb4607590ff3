/*
 * Holds a snapshot of one directory, taken by the constructor and renewed only by Rescan.
 * ReadDirectory sorts the entries into a file list and a directory list, prepending each, so both
 * lists run from the last entry scanned to the first. The queries walk them backwards through
 * InScanOrder and return new lists in scan order.
 */
#include "utl/utl_DirObject.h"

#include <cstring>
#include <vector>

#include "nex/nex_TextException.h"
#include "plat/plat_Directory.h"

namespace {

// The entries of a list in scan order: the list holds them reversed.
template <class Visit>
void InScanOrder(cow_List<utl_FilePath> const& list, Visit visit) {
  for (int i = list.Length() - 1; i >= 0; --i) visit(list.ConstGet(i));
}

cow_List<utl_FilePath> Reversed(cow_List<utl_FilePath> const& list) {
  cow_List<utl_FilePath> result;
  InScanOrder(list, [&](utl_FilePath const& p) { result.Append(p); });
  return result;
}

// True when text occurs at any position, not just at the start: "port" is found at 2 in
// "report.txt". find yields the name's length when there is no match, and an empty text matches
// every name. The strings are taken by value so that ToUpper changes only copies.
bool Contains(cow_String name, cow_String text, bool ignoreCase) {
  if (ignoreCase) {
    name.ToUpper();
    text.ToUpper();
  }
  return text.IsEmpty() || name.find(text) < name.Length();
}

// The extension is compared with its dot and with case, from the last dot on: "a.tar.gz" has the
// dot at 5, so ".gz" matches, while "gz" and ".tar.gz" do not.
bool HasExtension(cow_String const& name, cow_String const& extension) {
  int32_t const dot = name.rfind(".");
  if (dot == name.Length()) return extension.IsEmpty();  // no '.'
  // A name whose last dot comes first, such as ".profile", counts as having no extension to match,
  // not even an empty one.
  if (dot == 0) return false;
  int32_t const n = name.Length() - dot;
  return n == extension.Length() && std::memcmp(name.c_str() + dot, extension.c_str(), static_cast<size_t>(n)) == 0;
}

// Throws with emptyText when the list is empty; otherwise returns the head of the list.
utl_FilePath FirstOf(cow_List<utl_FilePath> const& list, char const* emptyText) {
  if (list.Length() == 0) nex_TextException(atr_String(emptyText)).Throw(__FILE__, __LINE__);
  return list.ConstGet(0);
}

}  // namespace

utl_DirObject::utl_DirObject(utl_FilePath const& directory) : m_Directory(directory), m_FileCount(0), m_DirCount(0) {
  ReadDirectory();
}

// Resets the counts but not the lists, so the lists must be empty on entry or the entries would
// pile up.
void utl_DirObject::ReadDirectory() {
  m_FileCount = 0;
  m_DirCount = 0;
  cow_String const absolute = m_Directory.AbsolutePathName();
  std::vector<plat_DirectoryEntry> entries;
  // A directory that cannot be listed raises no error here; it looks like an empty one.
  if (!plat_listDirectory(absolute.c_str(), entries)) return;
  for (plat_DirectoryEntry const& e : entries) {
    cow_String full(absolute);
    full += "\\";
    full += e.name.c_str();
    if (e.isDirectory) {
      m_Directories.Prepend(utl_FilePath(full, ""));
      ++m_DirCount;
    } else {
      m_Files.Prepend(utl_FilePath(full, ""));
      ++m_FileCount;
    }
  }
}

void utl_DirObject::Rescan() {
  m_Files = cow_List<utl_FilePath>();
  m_Directories = cow_List<utl_FilePath>();
  ReadDirectory();
}

// Files come before directories, each group in scan order.
cow_List<utl_FilePath> utl_DirObject::GetAllEntries() const {
  cow_List<utl_FilePath> result = Reversed(m_Files);
  result.Concatenate(Reversed(m_Directories));
  return result;
}

// The results carry bare file names, without the directory they were found in.
cow_List<utl_FilePath> utl_DirObject::PrefixMatchFilenames(cow_String const& text, bool ignoreCase) const {
  cow_List<utl_FilePath> result;
  InScanOrder(m_Files, [&](utl_FilePath const& p) {
    cow_String const name = p.FileName();
    if (Contains(name, text, ignoreCase)) result.Append(utl_FilePath(name, ""));
  });
  return result;
}

cow_List<utl_FilePath> utl_DirObject::FindFileNamesWithExtension(cow_String const& extension) const {
  cow_List<utl_FilePath> result;
  InScanOrder(m_Files, [&](utl_FilePath const& p) {
    cow_String const name = p.FileName();
    if (HasExtension(name, extension)) result.Append(utl_FilePath(name, ""));
  });
  return result;
}

// Matches against the absolute path, with case, so text that occurs in the parent's path selects
// every subdirectory. The results keep the full path.
cow_List<utl_FilePath> utl_DirObject::PrefixMatchDirNames(cow_String const& text) const {
  cow_List<utl_FilePath> result;
  InScanOrder(m_Directories, [&](utl_FilePath const& p) {
    cow_String const path = p.AbsolutePathName();
    if (Contains(path, text, false)) result.Append(utl_FilePath(path, ""));
  });
  return result;
}

// Files are matched by bare name but directories by full path, and the result mixes both forms.
cow_List<utl_FilePath> utl_DirObject::PrefixMatchAllEntries(cow_String const& text) const {
  cow_List<utl_FilePath> result = PrefixMatchFilenames(text, false);
  result.Concatenate(PrefixMatchDirNames(text));
  return result;
}

utl_FilePath utl_DirObject::FirstFile() const { return FirstOf(m_Files, "utl_DirObject::FirstFile - no file listed."); }

utl_FilePath utl_DirObject::FirstDir() const {
  return FirstOf(m_Directories, "utl_DirObject::FirstDir - no directory listed.");
}
