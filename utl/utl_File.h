#ifndef UTL_UTL_FILE_H
#define UTL_UTL_FILE_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "utl/utl_FileOffset.h"

// How a utl_File opens its file.
enum utl_FileAccess : int {
  utl_e_FileRead = 0,    // an existing file, read only
  utl_e_FileUpdate = 1,  // an existing file, read and write
  utl_e_FileWrite = 2    // created, or cut to 0 bytes, read and write
};

// What other openers may do while the file is open. Recorded only: Linux
// has no share modes.
enum utl_FileSharing : int {
  utl_e_FileShareSome = 0,  // read and write with access 0, read otherwise
  utl_e_FileShareRead = 1,
  utl_e_FileShareAll = 2
};

// One file, opened on first use and reached through 64-bit offsets. Reads
// and writes go straight to the system with no buffer of their own. Each
// failure raises its own utl_FileException* class, all siblings under
// nex_TextException. A failed open leaves the object unopened, so the next
// operation tries again. One thread uses an object at a time.
class PLINTOR_API utl_File {
 public:
  // Not opened; empty name, access 0, sharing 2.
  utl_File();
  // Records the three values; opens nothing.
  utl_File(cow_String const& name, utl_FileAccess access, utl_FileSharing sharing);
  // Closes an open file; a failed close is written to the error stream,
  // since a destructor may not throw (call Close to see the failure).
  ~utl_File();
  utl_File(utl_File const&) = delete;
  utl_File& operator=(utl_File const&) = delete;

  // Records the values, then Init. An open file stays open as it is.
  void Open(cow_String const& name, utl_FileAccess access, utl_FileSharing sharing);
  // Opens the file by the access when not yet open. Every operation below
  // calls it first.
  void Init();

  // Sets the position from the start of the file.
  void Seek(utl_FileOffset const& offset);
  utl_FileOffset Location() const;
  // Up to n bytes at the position: the count read, 0 at the end of the file.
  int Read(void* buffer, int n);
  // Writes all n bytes and returns n; a full disk raises
  // utl_FileExceptionFull.
  int Write(void const* buffer, int n);
  // As Write, but a full disk returns the count written so far.
  int WriteShortAllowed(void const* buffer, int n);
  // Flushes the file's data to the disk.
  void Flush();
  utl_FileOffset FileSize() const;
  // Sets the end of the file at size, longer or shorter, rewrites the last
  // 4 bytes before it (all of them for a size below 4) and keeps the
  // position.
  void Extend(utl_FileOffset const& size);
  // Closes an open file; a failed close raises utl_FileExceptionClose. The
  // object is then unopened either way.
  void Close();

  cow_String const& GetName() const { return m_Name; }

 private:
  PLINTOR_HIDDEN static int OpenRead(cow_String const& name);
  PLINTOR_HIDDEN static int OpenUpdate(cow_String const& name);
  PLINTOR_HIDDEN static int OpenWrite(cow_String const& name);
  PLINTOR_HIDDEN static int OpenExisting(cow_String const& name, bool update);
  // Init for the const queries too: opening is not a change the caller
  // sees, so the handle and its flag are mutable.
  PLINTOR_HIDDEN void OpenOnFirstUse() const;
  PLINTOR_HIDDEN int WriteAll(void const* buffer, int n, bool shortAllowed);
  PLINTOR_HIDDEN int64_t SeekForExtend(int64_t offset, int origin, char const* call);

  mutable bool m_Opened;
  mutable int m_Handle;
  cow_String m_Name;
  utl_FileAccess m_Access;
  utl_FileSharing m_Sharing;
};

#endif
