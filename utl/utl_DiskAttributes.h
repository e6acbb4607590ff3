#ifndef UTL_UTL_DISKATTRIBUTES_H
#define UTL_UTL_DISKATTRIBUTES_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// The free space of the drive that holds a path. The root is the drive
// ("D:\") of the path's absolute form, or the path and a backslash where it
// has no drive. On Linux the space is that of the file system holding the
// nearest existing directory of the root.
class PLINTOR_API utl_DiskAttributes {
 public:
  explicit utl_DiskAttributes(cow_String const& path);
  ~utl_DiskAttributes();

  // The bytes free to the caller. With utl at debug level 3 or more, the
  // total free space and the caller's are traced to the standard output.
  // A failure raises nex_TextException.
  uint64_t GetFreeDiskSpace() const;

  cow_String const& GetRoot() const { return m_Root; }

 private:
  cow_String m_Root;
};

#endif
