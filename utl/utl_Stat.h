#ifndef UTL_UTL_STAT_H
#define UTL_UTL_STAT_H

#include <cstdint>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "vessik/omi_SystemErrorCode.h"

// The status of one file or directory, read once at construction: size,
// file index (the inode number), link count, the access, modification and
// creation times in seconds since 1970 (rounded to the nearest second; the
// creation time is the modification time where the file system keeps no
// birth time) and whether it is a directory or a regular ("normal") file.
// A directory's size reads 0.
class PLINTOR_API utl_Stat {
 public:
  // A missing file in an existing directory is no error: the object has no
  // information and records the error. Any other failure, a missing
  // directory on the way included, raises nex_SystemErrorException.
  explicit utl_Stat(cow_String const& name);
  // The status of an open descriptor, which stays open. A bad descriptor
  // raises nex_SystemErrorException with the runtime library's error.
  explicit utl_Stat(int fd);
  utl_Stat(utl_Stat const& o);
  utl_Stat& operator=(utl_Stat const& o);

  // Raises nex_SystemErrorException with the recorded error when there is
  // no information.
  void ThrowIfFileNotFound() const;

  bool HasInfo() const { return m_Info != nullptr; }
  bool IsDirectory() const { return m_Info && m_Info->isDirectory; }

  // The fields below read 0 or false without information.
  int64_t GetSize() const { return m_Info ? m_Info->size : 0; }
  int64_t GetFileIndex() const { return m_Info ? m_Info->index : 0; }
  int GetLinkCount() const { return m_Info ? m_Info->links : 0; }
  int64_t GetAccessTime() const { return m_Info ? m_Info->accessTime : 0; }
  int64_t GetModificationTime() const { return m_Info ? m_Info->modificationTime : 0; }
  int64_t GetCreationTime() const { return m_Info ? m_Info->creationTime : 0; }
  bool IsNormal() const { return m_Info && m_Info->isNormal; }
  omi_SystemErrorCode const& GetError() const { return m_Error; }

 private:
  struct Record {
    int64_t size;
    int64_t index;
    int links;
    int64_t accessTime;
    int64_t modificationTime;
    int64_t creationTime;
    bool isDirectory;
    bool isNormal;
  };

  Record m_Record;
  Record* m_Info;  // &m_Record once filled
  omi_SystemErrorCode m_Error;
};

#endif
