/*
 * Wraps a platform file handle and turns failures into typed exceptions that carry the file name
 * and the failing call. The file is opened on first use, in the mode given by the access, by
 * whichever operation comes first. m_Opened and m_Handle change together: Close resets both, and a
 * later operation opens the same name again.
 */
#include "utl/utl_File.h"

#include <cerrno>

#include "nex/nex_TextException.h"
#include "plat/plat_File.h"
#include "typ/aio_StreamShortcuts.h"
#include "utl/utl_FileExceptionClose.h"
#include "utl/utl_FileExceptionExtend.h"
#include "utl/utl_FileExceptionFlush.h"
#include "utl/utl_FileExceptionFull.h"
#include "utl/utl_FileExceptionLocation.h"
#include "utl/utl_FileExceptionNoFile.h"
#include "utl/utl_FileExceptionOpen.h"
#include "utl/utl_FileExceptionRead.h"
#include "utl/utl_FileExceptionSeek.h"
#include "utl/utl_FileExceptionSize.h"
#include "utl/utl_FileExceptionWrite.h"
#include "utl/utl_IOTracker_Container.h"
#include "vessik/aio_cerr.h"

utl_File::utl_File() : m_Opened(false), m_Handle(-1), m_Access(utl_e_FileRead), m_Sharing(utl_e_FileShareAll) {}

// Only records the settings. A missing file is not noticed until the first operation.
utl_File::utl_File(cow_String const& name, utl_FileAccess access, utl_FileSharing sharing)
    : m_Opened(false), m_Handle(-1), m_Name(name), m_Access(access), m_Sharing(sharing) {}

// Reports a failed close on the error stream instead of throwing, since an exception leaving a
// destructor would end the program. Callers that must know of the failure should call Close
// themselves.
utl_File::~utl_File() {
  if (!m_Opened) return;
  if (plat_closeFile(m_Handle) != 0) {
    int const code = errno;
    aio_cerr << cow_String(utl_FileExceptionClose(code, m_Name, "CloseHandle").AsString()) << '\n';
    aio_cerr.flush();
  }
}

// Expects that no file is open, because Init does nothing for an open one.
void utl_File::Open(cow_String const& name, utl_FileAccess access, utl_FileSharing sharing) {
  m_Name = name;
  m_Access = access;
  m_Sharing = sharing;
  Init();
}

void utl_File::Init() { OpenOnFirstUse(); }

// Const so that Location and FileSize can open the file too. m_Opened is set last: if opening
// throws, the object stays closed and the next use tries again.
void utl_File::OpenOnFirstUse() const {
  if (m_Opened) return;
  switch (m_Access) {
    case utl_e_FileRead:
      m_Handle = OpenRead(m_Name);
      break;
    case utl_e_FileUpdate:
      m_Handle = OpenUpdate(m_Name);
      break;
    default:
      m_Handle = OpenWrite(m_Name);
      break;
  }
  m_Opened = true;
}

int utl_File::OpenExisting(cow_String const& name, bool update) {
  int const fd = plat_openFile(name.c_str(), update ? plat_e_OpenUpdate : plat_e_OpenRead);
  if (fd >= 0) return fd;
  // Saved at once, because the calls that follow may change errno.
  int const code = errno;
  // A missing file gets its own exception type, so callers can tell it from other failures to
  // open.
  if (plat_isFileNotFound(name.c_str(), code))
    utl_FileExceptionNoFile(name, update ? "in OpenUpdate" : "in OpenRead").Throw(__FILE__, __LINE__);
  utl_FileExceptionOpen(code, name, update ? "CreateFile in OpenUpdate" : "CreateFile in OpenRead")
      .Throw(__FILE__, __LINE__);
}

int utl_File::OpenRead(cow_String const& name) { return OpenExisting(name, false); }

int utl_File::OpenUpdate(cow_String const& name) { return OpenExisting(name, true); }

int utl_File::OpenWrite(cow_String const& name) {
  // Makes sure the I/O tracker exists before the first file is written.
  utl_IOTracker_Container::Instance();
  int const fd = plat_openFile(name.c_str(), plat_e_OpenCreate);
  if (fd < 0) utl_FileExceptionOpen(errno, name, "CreateFile in OpenWrite").Throw(__FILE__, __LINE__);
  return fd;
}

void utl_File::Seek(utl_FileOffset const& offset) {
  Init();
  if (plat_seekFile(m_Handle, offset, plat_e_FromStart) < 0)
    utl_FileExceptionSeek(errno, m_Name, "SetFilePointer").Throw(__FILE__, __LINE__);
}

utl_FileOffset utl_File::Location() const {
  OpenOnFirstUse();
  // Moving by 0 from the current position reports the position without changing it.
  int64_t const position = plat_seekFile(m_Handle, 0, plat_e_FromCurrent);
  if (position < 0) utl_FileExceptionLocation(errno, m_Name, "SetFilePointer").Throw(__FILE__, __LINE__);
  return position;
}

int utl_File::Read(void* buffer, int n) {
  Init();
  // Refused before the cast to size_t, which would turn -1 into a huge count.
  if (n < 0) utl_FileExceptionRead(EINVAL, m_Name, "ReadFile").Throw(__FILE__, __LINE__);
  int64_t const got = plat_readFile(m_Handle, buffer, static_cast<size_t>(n));
  if (got < 0) utl_FileExceptionRead(errno, m_Name, "ReadFile").Throw(__FILE__, __LINE__);
  return static_cast<int>(got);
}

// Shared by Write and WriteShortAllowed, which differ only when the disk is full. If 60 of 100
// bytes fit, Write throws utl_FileExceptionFull and WriteShortAllowed returns 60. Other errors
// throw in both cases.
int utl_File::WriteAll(void const* buffer, int n, bool shortAllowed) {
  Init();
  if (m_Access == utl_e_FileRead)
    utl_FileExceptionWrite(m_Name, "attempt to write to a read-only file.").Throw(__FILE__, __LINE__);
  if (n < 0) utl_FileExceptionWrite(EINVAL, m_Name, "WriteFile").Throw(__FILE__, __LINE__);
  size_t written = 0;
  int const code = plat_writeFileFully(m_Handle, buffer, static_cast<size_t>(n), written);
  if (code == ENOSPC) {
    if (!shortAllowed) utl_FileExceptionFull(m_Name).Throw(__FILE__, __LINE__);
  } else if (code != 0) {
    utl_FileExceptionWrite(code, m_Name, "WriteFile").Throw(__FILE__, __LINE__);
  }
  return static_cast<int>(written);
}

int utl_File::Write(void const* buffer, int n) { return WriteAll(buffer, n, false); }

int utl_File::WriteShortAllowed(void const* buffer, int n) { return WriteAll(buffer, n, true); }

// The file is opened before the access is checked, so a missing read-only file is reported as
// missing, not as a refused flush.
void utl_File::Flush() {
  Init();
  if (m_Access == utl_e_FileRead)
    utl_FileExceptionFlush(m_Name, "attempt to flush a read-only file.").Throw(__FILE__, __LINE__);
  if (plat_syncFile(m_Handle) != 0) utl_FileExceptionFlush(errno, m_Name, "FlushFileBuffers").Throw(__FILE__, __LINE__);
}

utl_FileOffset utl_File::FileSize() const {
  OpenOnFirstUse();
  int64_t const size = plat_fileSize(m_Handle);
  if (size < 0) utl_FileExceptionSize(errno, m_Name, "GetFileSize").Throw(__FILE__, __LINE__);
  return size;
}

// The call text ends up in the exception, and the numbers Extend puts in it tell which of its
// seeks failed.
int64_t utl_File::SeekForExtend(int64_t offset, int origin, char const* call) {
  int64_t const position = plat_seekFile(m_Handle, offset, static_cast<plat_SeekOrigin>(origin));
  if (position < 0) utl_FileExceptionExtend(errno, m_Name, call).Throw(__FILE__, __LINE__);
  return position;
}

// Sets the end of the file to size and returns to the position held on entry. If a step throws,
// the position is left wherever that step put it.
void utl_File::Extend(utl_FileOffset const& size) {
  Init();
  if (m_Access == utl_e_FileRead)
    nex_TextException(atr_String("utl_File::Extend - attempt to extend a read-only file.")).Throw(__FILE__, __LINE__);
  int64_t const previous = SeekForExtend(0, plat_e_FromCurrent, "SetFilePointer 1");
  SeekForExtend(size, plat_e_FromStart, "SetFilePointer 2");
  if (plat_truncateFile(m_Handle, size) != 0)
    utl_FileExceptionExtend(errno, m_Name, "SetEndOfFile").Throw(__FILE__, __LINE__);
  // The last 4 bytes before the end, or all of a shorter file, are read and
  // written back so that the new end is really allocated.
  int64_t const tail = size < 4 ? static_cast<int64_t>(size) : 4;
  // For size 10 the tail is bytes 6 to 9, for size 3 bytes 0 to 2. Size 0 has no tail to touch.
  if (tail > 0) {
    char bytes[4];
    SeekForExtend(size - tail, plat_e_FromStart, "SetFilePointer 3");
    int64_t const got = plat_readFile(m_Handle, bytes, static_cast<size_t>(tail));
    if (got < 0) utl_FileExceptionExtend(errno, m_Name, "ReadFile").Throw(__FILE__, __LINE__);
    // The read moved the position, so it must go back for the bytes to land where they came from.
    // Only the got bytes are written, never the unfilled part of the array.
    SeekForExtend(size - tail, plat_e_FromStart, "SetFilePointer 4");
    size_t written = 0;
    if (int const code = plat_writeFileFully(m_Handle, bytes, static_cast<size_t>(got), written))
      utl_FileExceptionExtend(code, m_Name, "WriteFile").Throw(__FILE__, __LINE__);
  }
  SeekForExtend(previous, plat_e_FromStart, "SetFilePointer 5");
}

// Does nothing when no file is open. The state is cleared before the platform call, so after a
// failed close the destructor does not close the same handle again.
void utl_File::Close() {
  if (!m_Opened) return;
  m_Opened = false;
  int const fd = m_Handle;
  m_Handle = -1;
  if (plat_closeFile(fd) != 0) utl_FileExceptionClose(errno, m_Name, "CloseHandle").Throw(__FILE__, __LINE__);
}
