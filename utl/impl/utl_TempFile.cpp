/*
 * Picks a unique file name in a scratch directory, then creates, opens, closes and finally removes
 * the file of that name. The work is lazy: m_Name holds the caller's suffix until Initialize
 * replaces it with the full path, and the name, space, create and open calls run Initialize first.
 * m_Descriptor is -1 while nothing is open, and m_Owned records that the destructor must remove
 * the file. Failures leave as utl_TempFileCantExc while naming and as utl_TempFileOpenExc while
 * opening.
 */
#include "utl/utl_TempFile.h"

#include <cerrno>
#include <optional>
#include <string>

#include "plat/plat_Environment.h"
#include "plat/plat_ErrorText.h"
#include "plat/plat_File.h"
#include "plat/plat_SafeFile.h"
#include "plat/plat_SystemPath.h"
#include "utl/utl_CommandLine.h"
#include "utl/utl_DirPathUtils.h"
#include "utl/utl_DiskAttributes.h"
#include "utl/utl_Stat.h"
#include "utl/utl_TempFileCantExc.h"
#include "utl/utl_TempFileOpenExc.h"

namespace {

// How often a taken name is drawn again before giving up.
int const kNameAttempts = 100;

bool QualifiesAsDirectory(cow_String const& candidate) {
  if (candidate.IsEmpty()) return false;
  return utl_Stat(utl_DirPathUtils::TrimSeparator(candidate)).IsDirectory();
}

cow_String LibraryForm(std::string const& path) {
  std::string const library = plat_libraryPath(path);
  return cow_String(library.c_str(), static_cast<int32_t>(library.size()));
}

cow_String ErrorText(int error) {
  std::string const text = plat_getRuntimeErrorText(error);
  return cow_String(text.c_str(), static_cast<int32_t>(text.size()));
}

}  // namespace

utl_TempFile::utl_TempFile(cow_String const& suffix)
    : m_Initialized(false), m_AvailableSpace(0), m_Name(suffix), m_Descriptor(-1), m_Owned(false) {}

// Before Initialize m_Name is still the bare suffix, so removing it could hit an unrelated file;
// hence the early return.
utl_TempFile::~utl_TempFile() {
  if (!m_Initialized) return;
  if (m_Descriptor >= 0) plat_closeFile(m_Descriptor);
  if (m_Owned) plat_removeFile(m_Name.c_str());
}

// The "tmpdir" option wins, then SCRATCH, then TMPDIR. A candidate that is not a directory is
// passed over silently, and an empty result tells Initialize that none qualified.
cow_String utl_TempFile::ChooseDirectory() {
  utl_CommandLine const& options = utl_CommandLine::Instance();
  if (options.IsMember("tmpdir")) {
    cow_String const option = LibraryForm(options.ConstGetValue("tmpdir").c_str());
    if (QualifiesAsDirectory(option)) return utl_DirPathUtils::AddSeparator(option);
  }
  for (char const* variable : {"SCRATCH", "TMPDIR"}) {
    std::optional<std::string> const value = plat_getEnvironment(variable);
    if (!value) continue;
    cow_String const directory = LibraryForm(*value);
    if (QualifiesAsDirectory(directory)) return utl_DirPathUtils::AddSeparator(directory);
  }
  return cow_String();
}

cow_String utl_TempFile::UniqueName(cow_String const& stem) {
  static char const kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    unsigned char random[6];
    // Without random bytes there is no point in retrying, so this goes straight to the throw.
    if (plat_randomBytes(random, sizeof random) != 0) break;
    char letters[6];
    // 248 is the largest multiple of 62 below 256; redraw above it so that
    // every character is equally likely.
    bool fair = true;
    for (int i = 0; i < 6; ++i) {
      if (random[i] >= 248) fair = false;
      letters[i] = kAlphabet[random[i] % 62];
    }
    // An uneven draw uses up an attempt too.
    if (!fair) continue;
    cow_String name = stem;
    name += cow_String(letters, 6);
    if (!plat_nameTaken(name.c_str())) return name;
  }
  utl_TempFileCantExc().Throw(__FILE__, __LINE__);
}

void utl_TempFile::Initialize() const {
  if (m_Initialized) return;
  cow_String const directory = ChooseDirectory();
  if (directory.IsEmpty()) utl_TempFileCantExc().Throw(__FILE__, __LINE__);
  uint64_t const space = utl_DiskAttributes(utl_DirPathUtils::TrimSeparator(directory)).GetFreeDiskSpace();
  cow_String name = UniqueName(directory + "FnmTempFile");
  if (!m_Name.IsEmpty()) {
    // Suffixes "dat" and ".dat" both end the name in ".dat".
    if (m_Name.c_str()[0] != '.') name += ".";
    name += m_Name;
  }
  // Members change after the last step that can throw by design, so a failed call leaves the
  // suffix intact and the next call starts over.
  m_AvailableSpace = space;
  m_Name = name;
  m_Initialized = true;
}

cow_String utl_TempFile::Name() const {
  Initialize();
  return m_Name;
}

uint64_t utl_TempFile::AvailableSpace() const {
  Initialize();
  return m_AvailableSpace;
}

void utl_TempFile::Create() {
  Initialize();
  if (m_Descriptor >= 0) return;
  int const fd = plat_createFileExclusive(m_Name.c_str(), true, 0600);
  if (fd < 0) utl_TempFileOpenExc(m_Name, ErrorText(errno)).Throw(__FILE__, __LINE__);
  m_Descriptor = fd;
  // Ownership outlasts Close, so a closed file is still removed by the destructor.
  m_Owned = true;
}

bool utl_TempFile::OpenIfPresent() {
  Initialize();
  if (m_Descriptor >= 0) return true;
  int const fd = plat_openFileNoFollow(m_Name.c_str());
  if (fd < 0) {
    // Saved at once, since later calls may overwrite errno.
    int const error = errno;
    if (error == ENOENT) return false;
    utl_TempFileOpenExc(m_Name, ErrorText(error)).Throw(__FILE__, __LINE__);
  }
  m_Descriptor = fd;
  // A file found already present is taken over as well and removed at destruction.
  m_Owned = true;
  return true;
}

void utl_TempFile::Open() {
  if (!OpenIfPresent()) utl_TempFileOpenExc(m_Name, ErrorText(ENOENT)).Throw(__FILE__, __LINE__);
}

void utl_TempFile::Close() {
  if (!m_Initialized || m_Descriptor < 0) return;
  int const fd = m_Descriptor;
  // Cleared first, so the destructor cannot close the same descriptor number again.
  m_Descriptor = -1;
  plat_closeFile(fd);
}
