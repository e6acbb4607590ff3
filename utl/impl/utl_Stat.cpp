/*
 * Reads a file's status by path or descriptor and keeps it with the error code. m_Info is null
 * when there is no status and otherwise points at the object's own m_Record.
 */
#include "utl/utl_Stat.h"

#include <cerrno>

#include "nex/nex_SystemErrorException.h"
#include "plat/plat_File.h"
#include "plat/plat_FileStatus.h"

namespace {

// An error pair of the platform kind (native code and runtime number both
// errno), or of the runtime kind.
omi_SystemErrorCode ErrorOf(int code, bool runtime) {
  // The code is handed over in errno, not as an argument, so errno must be set first.
  errno = code;
  return omi_SystemErrorCode(runtime ? 0 : 1);
}

// The record is the class's own private type.
template <class Record>
void CopyStatus(Record& r, plat_FileStatus const& s) {
  r = {s.size,        s.index,    static_cast<int>(s.links), s.accessTime, s.modificationTime, s.creationTime,
       s.isDirectory, s.isRegular};
}

}  // namespace

utl_Stat::utl_Stat(cow_String const& name) : m_Record(), m_Info(nullptr), m_Error(ErrorOf(0, false)) {
  plat_FileStatus status;
  if (plat_statPath(name.c_str(), status) != 0) {
    // Saved at once, since later calls may change errno.
    int const code = errno;
    m_Error = ErrorOf(code, false);
    // A missing file is not an error yet: m_Info stays null, and ThrowIfFileNotFound raises the
    // stored error when the caller asks for it.
    if (plat_isFileNotFound(name.c_str(), code)) return;
    nex_SystemErrorException(m_Error).Throw(__FILE__, __LINE__);
  }
  CopyStatus(m_Record, status);
  m_Info = &m_Record;
}

utl_Stat::utl_Stat(int fd) : m_Record(), m_Info(nullptr), m_Error(ErrorOf(0, false)) {
  plat_FileStatus status;
  if (plat_statDescriptor(fd, status) != 0) {
    int const code = errno;
    m_Error = ErrorOf(code, code == EBADF);
    nex_SystemErrorException(m_Error).Throw(__FILE__, __LINE__);
  }
  CopyStatus(m_Record, status);
  m_Info = &m_Record;
}

utl_Stat::utl_Stat(utl_Stat const& o)
    : m_Record(o.m_Record), m_Info(o.m_Info ? &m_Record : nullptr), m_Error(o.m_Error) {}

utl_Stat& utl_Stat::operator=(utl_Stat const& o) {
  m_Record = o.m_Record;
  // Copying the pointer itself would leave it aimed at the other object's record.
  m_Info = o.m_Info ? &m_Record : nullptr;
  m_Error = o.m_Error;
  return *this;
}

void utl_Stat::ThrowIfFileNotFound() const {
  if (!m_Info) nex_SystemErrorException(m_Error).Throw(__FILE__, __LINE__);
}
