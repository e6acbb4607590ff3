#ifndef UTL_UTL_TEMPFILE_H
#define UTL_UTL_TEMPFILE_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

// A uniquely named scratch file, deleted when the object goes.
//
// The directory is the first existing one of: the command-line option
// "tmpdir", the environment variables "SCRATCH" and "TMPDIR"; with none,
// utl_TempFileCantExc. The name is that directory (library form, a
// trailing backslash added), "FnmTempFile", six random characters of
// [A-Za-z0-9] and the suffix (a '.' put before a suffix that has none). The
// name and the directory's free space are worked out once, by the first
// call that needs them; a failure leaves that for the next call.
//
// Create makes the file exclusively with mode 0600; no open follows a
// symbolic link at the name, so a link planted there raises
// utl_TempFileOpenExc. The destructor deletes the file only when this
// object created or opened it, so a file of another process that took the
// name first survives.
class PLINTOR_API utl_TempFile {
 public:
  // Records the suffix; touches nothing.
  explicit utl_TempFile(cow_String const& suffix);
  // Closes and deletes the file this object created or opened.
  ~utl_TempFile();
  utl_TempFile(utl_TempFile const&) = delete;
  utl_TempFile& operator=(utl_TempFile const&) = delete;

  cow_String Name() const;
  // The free space for the caller on the directory's file system, in
  // bytes, measured once.
  uint64_t AvailableSpace() const;
  // Creates the file exclusively, for reading and writing.
  void Create();
  // Opens an existing file for reading and writing; false when it is
  // missing.
  bool OpenIfPresent();
  // As OpenIfPresent; a missing file raises utl_TempFileOpenExc.
  void Open();
  void Close();
  // The open descriptor, or -1.
  int Descriptor() const { return m_Descriptor; }

 private:
  PLINTOR_HIDDEN void Initialize() const;
  PLINTOR_HIDDEN static cow_String ChooseDirectory();
  PLINTOR_HIDDEN static cow_String UniqueName(cow_String const& stem);

  mutable bool m_Initialized;
  mutable uint64_t m_AvailableSpace;
  mutable cow_String m_Name;
  int m_Descriptor;
  bool m_Owned;  // this object created or opened the file at m_Name
};

#endif
