#ifndef UTL_UTL_MULTISECTIONFILE_H
#define UTL_UTL_MULTISECTIONFILE_H

#include <cstdint>

#include "cow/cow_List.h"
#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "utl/utl_File.h"

// Named blocks of bytes ("sections") in one file, each with a CRC-32/MPEG-2
// checksum that is verified whenever its data is read from the disk.
// Changes stay in memory until saveChanges.
//
// Layout, every integer little-endian: the magic bytes 28 C1 1D AF, int32
// version 1, int32 count N, N entries {int32 name length, the name's bytes,
// int32 data length, uint32 checksum}, then the sections' data back to back
// in table order. A file is limited to 2^31 - 1 bytes.
//
// A reader (access 0) takes no lock. A writer (access 1 or 2) holds the
// file "<name>.lock", created exclusively, from its constructor to its
// destructor. The lock file holds nothing that tells a live writer from one
// that was killed: a lock left by a killed writer blocks every later writer
// until it is removed by hand.
//
// saveChanges writes the whole new file beside the old one, flushes it and
// renames it over the old one, so a crash leaves either the old file or the
// new one complete. A failed save leaves the file and the object as they
// were. Every error of this class is a nex_TextException reading
// "\"<file name>\": <message>".
class PLINTOR_API utl_MultisectionFile : public utl_File {
 public:
  // Access 1 or 2 takes the lock (10 attempts 10 ms apart) or raises
  // "Cannot create the lock file."; access 0 or 1 reads the section table.
  // Access 2 starts empty; the file is replaced at the first save.
  utl_MultisectionFile(cow_String const& name, utl_FileAccess access);
  // Drops unsaved data, removes the lock this object took, closes the file.
  ~utl_MultisectionFile();

  bool hasSection(cow_String const& name) const;
  // The length of the section's current data; an absent name raises.
  int getSectionLength(cow_String const& name) const;
  // Copies the section's current data into buffer, which holds
  // getSectionLength(name) bytes. Data on the disk is checked against its
  // checksum: a mismatch or a short read raises "Data corrupted in section".
  void getSectionData(cow_String const& name, void* buffer);
  // Sets the section's data (appending a new section for a new name), in
  // memory only. A negative length raises.
  void setSectionData(cow_String const& name, void const* data, int length);
  // Writes the file anew from the table. On access 0 raises
  // "utl_File::Extend - attempt to extend a read-only file." before writing
  // anything. Afterwards the object reads and writes the new file.
  void saveChanges();

 private:
  // One section. The record owns its unsaved data; a copy or an assignment
  // copies those bytes, so that every buffer has exactly one owner.
  class PLINTOR_HIDDEN Section {
   public:
    Section();
    Section(Section const& o);
    Section& operator=(Section const& o);
    ~Section();

    cow_String name;
    int32_t offset;
    int32_t length;
    void* newData;  // from mem_Malloc, or null
    int32_t newLength;
    uint32_t crc;
  };

  // The writer's lock file, created exclusively.
  class PLINTOR_HIDDEN LockFile {
   public:
    LockFile(cow_String const& name, int attempts, int intervalMs);
    // Removes the lock file only when this object created it.
    ~LockFile();
    LockFile(LockFile const&) = delete;
    LockFile& operator=(LockFile const&) = delete;
    // True at once when locked; otherwise up to attempts exclusive creates,
    // sleeping the interval after each failed one.
    bool Acquire(int attempts, int intervalMs);

   private:
    bool m_Locked;
    cow_String m_Name;
  };

  PLINTOR_HIDDEN void ReadTable();
  PLINTOR_HIDDEN int FindSection(cow_String const& name) const;
  PLINTOR_HIDDEN int CheckedSection(cow_String const& name) const;
  PLINTOR_HIDDEN int ReadFully(void* buffer, int n);
  [[noreturn]] PLINTOR_HIDDEN void Fail(char const* message) const;
  [[noreturn]] PLINTOR_HIDDEN void FailForSection(char const* message, cow_String const& section) const;

  utl_FileAccess m_Access;
  LockFile m_Lock;
  cow_List<Section> m_Sections;
};

#endif
