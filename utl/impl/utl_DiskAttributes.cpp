/*
 * Works out the root of the drive that holds a path, then asks the platform for the free space
 * there. The root is fixed at construction, while the space is queried anew on each call.
 */
#include "utl/utl_DiskAttributes.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "nex/nex_TextException.h"
#include "plat/plat_Directory.h"
#include "pnt/pnt_PrettyPrint.h"
#include "pnt/pnt_debugPrint.h"
#include "typ/atr_TranslateFormat.h"
#include "typ/typ_DebugFlags.h"
#include "utl/utl_FilePath.h"

namespace {

unsigned const kUtlFacility = 3;

}  // namespace

// An absolute form such as "D:/data" has ":/" at 1, so its first two characters and a backslash
// give "D:\". Without ":/" the path itself gets a backslash.
utl_DiskAttributes::utl_DiskAttributes(cow_String const& path) {
  utl_FilePath full(path, "");
  cow_String const absolute = full.Portable().AbsolutePathName();
  int32_t const drive = absolute.find(":/");  // Length() when there is none
  if (drive == absolute.Length()) {
    m_Root = path;
    m_Root += "\\";
  } else if (drive > 0) {
    m_Root = absolute.Substring(0, 2);
    m_Root += "\\";
  } else {
    m_Root = path;
  }
}

utl_DiskAttributes::~utl_DiskAttributes() {}

uint64_t utl_DiskAttributes::GetFreeDiskSpace() const {
  plat_DiskSpace space;
  if (plat_diskSpace(m_Root.c_str(), space) != 0) {
    std::string const code = std::to_string(errno);
    nex_TextException(
        atr_TranslateFormat("error: %u:  could not get free space for \"%s\"\n", code.c_str(), m_Root.c_str()))
        .Throw(__FILE__, __LINE__);
  }
  if (typ_DebugFlags::GetDebugFlags(kUtlFacility) >= 3) {
    pnt_debugPrint().StartDebug(__FILE__, __LINE__);
    char const* root = m_Root.c_str();
    // The drive's total picks the unit for both figures. The limits are exclusive: exactly 1048576
    // bytes is printed as 1024 kbytes.
    if (space.totalFree > 1048576) {
      std::printf("\n Free space on drive %s =%" PRIu64 " MB \n", root, space.totalFree >> 20);
      std::printf("\n Free space to caller %s =%" PRIu64 " MB \n", root, space.freeToCaller >> 20);
    } else if (space.totalFree > 1024) {
      std::printf("\n Free space on drive %s =%" PRIu64 " kbytes \n", root, space.totalFree >> 10);
      std::printf("\n Free space to caller %s =%" PRIu64 " kbytes \n", root, space.freeToCaller >> 10);
    } else {
      std::printf("\n Free space on drive %s =%" PRIu64 " bytes \n", root, space.totalFree);
      std::printf("\n Free space to caller %s =%" PRIu64 " bytes \n", root, space.freeToCaller);
    }
    pnt_debugPrint().EndDebug();
  }
  // The caller's share is returned, which can be less than the drive's total free space.
  return space.freeToCaller;
}
