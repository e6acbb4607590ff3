/*
 * Keeps named blocks of bytes in one file: a magic word, a format number, a section count and a
 * table of names, lengths and checksums, followed by the data in table order. Opening for anything
 * but writing loads the table only; section data is read when asked for. New data stays in memory,
 * marked by a non-null newData, until saveChanges writes a complete new file beside the old one
 * and renames it into place. Access other than reading holds a lock file for the object's
 * lifetime, so that writers using this class exclude each other.
 */
#include "utl/utl_MultisectionFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "nex/nex_TextException.h"
#include "plat/plat_File.h"
#include "plat/plat_SafeFile.h"
#include "typ/atr_TranslateFormat.h"
#include "utl/impl/utl_SectionChecksum.h"
#include "utl/utl_FileExceptionClose.h"
#include "utl/utl_FileExceptionFlush.h"
#include "utl/utl_FileExceptionFull.h"
#include "utl/utl_FileExceptionOpen.h"
#include "utl/utl_FileExceptionWrite.h"
#include "vessik/mem_Alloc.h"

template class cow_List<utl_MultisectionFile::Section>;

namespace {

unsigned char const kMagic[4] = {0x28, 0xC1, 0x1D, 0xAF};
int64_t const kLargestFile = 0x7FFFFFFF;

// Each byte is widened to unsigned before its shift, as a byte of 0x80 or more shifted by 24 would
// not fit a signed int. Bytes 01 02 00 00 give 1 + 2 * 256 = 513.
uint32_t FromLittleEndian(unsigned char const* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The inverse of FromLittleEndian, whatever the host's byte order: 513 is appended as 01 02 00 00.
void PutLittleEndian(std::string& out, uint32_t v) {
  char const bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 24)};
  out.append(bytes, 4);
}

// A block from mem_Malloc holding a copy of the n bytes at data; null for
// null data. Empty data still gets a block, since a non-null block is what
// marks a section as holding unsaved data.
void* CopyBlock(void const* data, int32_t n) {
  if (!data) return nullptr;
  void* block = mem_Malloc(n > 0 ? static_cast<size_t>(n) : 1);
  if (!block) throw std::bad_alloc();
  if (n > 0) std::memcpy(block, data, static_cast<size_t>(n));
  return block;
}

// Lengths are compared first and then all the bytes, so names that contain zero bytes are told
// apart too.
bool SameName(cow_String const& a, cow_String const& b) {
  return a.Length() == b.Length() && std::memcmp(a.c_str(), b.c_str(), static_cast<size_t>(a.Length())) == 0;
}

}  // namespace

// ---- Section ----

utl_MultisectionFile::Section::Section() : offset(0), length(0), newData(nullptr), newLength(0), crc(0) {}

// Each record owns its newData block, so a copy gets a block of its own; with a shared one, both
// destructors would free the same memory.
utl_MultisectionFile::Section::Section(Section const& o)
    : name(o.name),
      offset(o.offset),
      length(o.length),
      newData(CopyBlock(o.newData, o.newLength)),
      newLength(o.newLength),
      crc(o.crc) {}

utl_MultisectionFile::Section& utl_MultisectionFile::Section::operator=(Section const& o) {
  if (this == &o) return *this;
  // The new block is made before the old one is freed: if the allocation throws, this record still
  // holds its data.
  void* const block = CopyBlock(o.newData, o.newLength);
  mem_Free(newData);
  newData = block;
  name = o.name;
  offset = o.offset;
  length = o.length;
  newLength = o.newLength;
  crc = o.crc;
  return *this;
}

utl_MultisectionFile::Section::~Section() { mem_Free(newData); }

// ---- LockFile ----

utl_MultisectionFile::LockFile::LockFile(cow_String const& name, int attempts, int intervalMs)
    : m_Locked(false), m_Name(name) {
  Acquire(attempts, intervalMs);
}

utl_MultisectionFile::LockFile::~LockFile() {
  // Only a lock this object created is removed; after a failed Acquire the file may belong to
  // another holder and must stay.
  if (m_Locked) plat_removeFile(m_Name.c_str());
}

// The lock is the existence of the file: exclusive creation succeeds for one holder at a time, and
// the descriptor is closed at once because nothing is written to it. A failed try, whatever its
// cause, is followed by a sleep, so 10 attempts at 10 ms give up after about 100 ms. Zero attempts
// return false without touching the disk.
bool utl_MultisectionFile::LockFile::Acquire(int attempts, int intervalMs) {
  if (m_Locked) return true;
  for (int i = 0; i < attempts; ++i) {
    int const fd = plat_createFileExclusive(m_Name.c_str(), false, 0644);
    if (fd >= 0) {
      plat_closeFile(fd);
      m_Locked = true;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
  }
  return false;
}

// ---- the file ----

utl_MultisectionFile::utl_MultisectionFile(cow_String const& name, utl_FileAccess access)
    : utl_File(name, access, utl_e_FileShareSome), m_Access(access), m_Lock(name + ".lock", 0, 10) {
  // The member was built with 0 attempts, so the lock is first tried here. If this line or
  // ReadTable throws, m_Lock is already constructed and gets destroyed, which removes a lock file
  // it made.
  if (access != utl_e_FileRead && !m_Lock.Acquire(10, 10)) Fail("Cannot create the lock file.");
  // Write access starts with an empty section list, so a save then keeps just the sections set
  // through this object.
  if (access != utl_e_FileWrite) ReadTable();
}

utl_MultisectionFile::~utl_MultisectionFile() {}

void utl_MultisectionFile::Fail(char const* message) const {
  atr_String text = atr_TranslateFormat("\"%s\": ", GetName().c_str());
  text += atr_TranslateFormat(message);
  nex_TextException(text).Throw(__FILE__, __LINE__);
}

void utl_MultisectionFile::FailForSection(char const* message, cow_String const& section) const {
  atr_String text = atr_TranslateFormat("\"%s\": ", GetName().c_str());
  text += atr_TranslateFormat(message, section.c_str());
  nex_TextException(text).Throw(__FILE__, __LINE__);
}

// Read may return fewer bytes than asked for, so it is repeated until n bytes are in or it returns
// 0. A result below n tells the callers that the file is too short.
int utl_MultisectionFile::ReadFully(void* buffer, int n) {
  char* p = static_cast<char*>(buffer);
  int done = 0;
  while (done < n) {
    int const got = Read(p + done, n - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Entries go into a local list and m_Sections is replaced only at the end, so a failure leaves it
// as it was. Data offsets are not stored in the file but summed: with one section named abc of 5
// bytes, header and table take 12 + 4 + 3 + 8 = 27 bytes, so the data starts at 27 and ends at 32.
void utl_MultisectionFile::ReadTable() {
  int64_t const size = FileSize();
  unsigned char word[4];
  if (ReadFully(word, 4) != 4 || std::memcmp(word, kMagic, 4) != 0) Fail("Invalid file type");
  auto readWord = [&]() -> int32_t {
    if (ReadFully(word, 4) != 4) Fail("Section table cut short");
    return static_cast<int32_t>(FromLittleEndian(word));
  };
  if (readWord() != 1) Fail("Unsupported file format");
  int32_t const count = readWord();
  if (count < 0) Fail("Invalid section count");
  // Each entry takes at least 12 bytes, so a count the file cannot hold is
  // refused before anything is read for it.
  if (static_cast<int64_t>(count) * 12 > size - 12) Fail("Section table cut short");
  cow_List<Section> sections;
  for (int32_t i = 0; i < count; ++i) {
    Section s;
    int32_t const nameLength = readWord();
    // The length is held against the bytes left after this word, so a damaged one cannot ask for
    // more memory than the file has bytes.
    if (nameLength < 0 || nameLength > size - Location()) Fail("Invalid string length");
    if (nameLength > 0) {
      std::string bytes(static_cast<size_t>(nameLength), '\0');
      if (ReadFully(bytes.data(), nameLength) != nameLength) Fail("Invalid string length");
      s.name = cow_String(bytes.data(), nameLength);
    }
    s.length = readWord();
    if (s.length < 0) Fail("Invalid section length");
    s.crc = static_cast<uint32_t>(readWord());
    sections.Append(s);
  }
  // Summed in 64 bits; offsets are 32-bit, so the data ends by 2^31 - 1.
  int64_t const end = size < kLargestFile ? size : kLargestFile;
  int64_t offset = Location();
  for (int32_t i = 0; i < count; ++i) {
    Section& s = sections.Get(i);
    if (offset + s.length > end) Fail("Section data lies past the end of the file");
    s.offset = static_cast<int32_t>(offset);
    offset += s.length;
  }
  m_Sections = sections;
}

// If the table holds a name twice, the first entry is the one found.
int utl_MultisectionFile::FindSection(cow_String const& name) const {
  for (int i = 0; i < m_Sections.Length(); ++i)
    if (SameName(m_Sections.ConstGet(i).name, name)) return i;
  return -1;
}

int utl_MultisectionFile::CheckedSection(cow_String const& name) const {
  int const i = FindSection(name);
  if (i < 0) FailForSection("No section \"%s\"", name);
  return i;
}

bool utl_MultisectionFile::hasSection(cow_String const& name) const { return FindSection(name) >= 0; }

// Unsaved data takes precedence, so the result matches what getSectionData will copy and can be
// used to size its buffer.
int utl_MultisectionFile::getSectionLength(cow_String const& name) const {
  Section const& s = m_Sections.ConstGet(CheckedSection(name));
  return s.newData ? s.newLength : s.length;
}

// The buffer must have room for getSectionLength bytes. Unsaved data is copied from memory; saved
// data is read at its offset and must match the stored checksum, so damage is reported here and
// not when the file is opened. By then the buffer may already have been written to.
void utl_MultisectionFile::getSectionData(cow_String const& name, void* buffer) {
  Section const& s = m_Sections.ConstGet(CheckedSection(name));
  if (s.newData) {
    std::memcpy(buffer, s.newData, static_cast<size_t>(s.newLength));
    return;
  }
  Seek(s.offset);
  if (ReadFully(buffer, s.length) != s.length || utl_sectionChecksum(buffer, static_cast<size_t>(s.length)) != s.crc)
    FailForSection("Data corrupted in section \"%s\"", s.name);
}

void utl_MultisectionFile::setSectionData(cow_String const& name, void const* data, int length) {
  if (length < 0 || (length > 0 && !data)) FailForSection("Invalid data for section \"%s\"", name);
  static char const kNothing = 0;
  // Empty data may come with a null pointer, for which CopyBlock would return null and the section
  // would look unchanged; the address of kNothing gets it a block.
  void* const block = CopyBlock(length > 0 ? data : &kNothing, length);
  int i = FindSection(name);
  if (i < 0) {
    Section s;
    s.name = name;
    try {
      m_Sections.Append(s);
    } catch (...) {
      // Nothing owns the block until newData takes it, so a failed Append has to free it.
      mem_Free(block);
      throw;
    }
    i = m_Sections.Length() - 1;
  }
  Section& s = m_Sections.Get(i);
  mem_Free(s.newData);
  s.newData = block;
  s.newLength = length;
  s.crc = utl_sectionChecksum(block, static_cast<size_t>(length));
}

namespace {

// Removes the file in its destructor unless dismissed, so the temporary
// file goes on every way out of a failed save.
class FileRemover {
 public:
  explicit FileRemover(std::string name) : m_Name(std::move(name)) {}
  ~FileRemover() {
    if (!m_Name.empty()) plat_removeFile(m_Name);
  }
  FileRemover(FileRemover const&) = delete;
  FileRemover& operator=(FileRemover const&) = delete;
  void Dismiss() { m_Name.clear(); }

 private:
  std::string m_Name;
};

// Closes the descriptor in its destructor unless it was closed already.
class DescriptorCloser {
 public:
  explicit DescriptorCloser(int fd) : m_Fd(fd) {}
  ~DescriptorCloser() {
    if (m_Fd >= 0) plat_closeFile(m_Fd);
  }
  DescriptorCloser(DescriptorCloser const&) = delete;
  DescriptorCloser& operator=(DescriptorCloser const&) = delete;
  // Closes now: 0, or -1 with errno set.
  int Close() {
    // The descriptor is forgotten before the close, so the destructor does not close it a second
    // time even when this close fails.
    int const fd = m_Fd;
    m_Fd = -1;
    return plat_closeFile(fd);
  }

 private:
  int m_Fd;
};

void WriteOut(int fd, void const* data, size_t n, cow_String const& name) {
  size_t written = 0;
  int const code = plat_writeFileFully(fd, data, n, written);
  if (code == ENOSPC) utl_FileExceptionFull(name).Throw(__FILE__, __LINE__);
  if (code != 0) utl_FileExceptionWrite(code, name, "WriteFile").Throw(__FILE__, __LINE__);
}

}  // namespace

// Builds the whole new file under a temporary name: table, data, sync, permissions, close, and
// then the rename. A failure before the rename leaves the old file and the unsaved data as they
// were, and remover deletes the temporary file. Only after the rename are offsets and lengths
// updated and the newData blocks freed.
void utl_MultisectionFile::saveChanges() {
  // Raises the read-only error before anything is written.
  if (m_Access == utl_e_FileRead) Extend(FileSize());

  // The header and table, and where each section's data will start.
  std::string table(reinterpret_cast<char const*>(kMagic), 4);
  PutLittleEndian(table, 1);
  PutLittleEndian(table, static_cast<uint32_t>(m_Sections.Length()));
  for (int i = 0; i < m_Sections.Length(); ++i) {
    Section const& s = m_Sections.ConstGet(i);
    PutLittleEndian(table, static_cast<uint32_t>(s.name.Length()));
    table.append(s.name.c_str(), static_cast<size_t>(s.name.Length()));
    PutLittleEndian(table, static_cast<uint32_t>(s.newData ? s.newLength : s.length));
    PutLittleEndian(table, s.crc);
  }
  std::vector<int32_t> offsets(static_cast<size_t>(m_Sections.Length()));
  int64_t end = static_cast<int64_t>(table.size());
  for (int i = 0; i < m_Sections.Length(); ++i) {
    Section const& s = m_Sections.ConstGet(i);
    // Stopping here keeps the cast below within 32 bits; end stays over the limit, so the check
    // after the loop fails.
    if (end > kLargestFile) break;
    offsets[static_cast<size_t>(i)] = static_cast<int32_t>(end);
    end += s.newData ? s.newLength : s.length;
  }
  if (end > kLargestFile) Fail("The file would be larger than 2^31 - 1 bytes");

  // A name that is a symbolic link keeps it: the link's target is replaced.
  std::string const target = plat_resolveLinks(GetName().c_str());
  std::string const temporary = target + "." + std::to_string(plat_processId()) + ".tmp";
  cow_String const temporaryName(temporary.c_str(), static_cast<int32_t>(temporary.size()));
  // This writer holds the lock, so a file of this name is a stale leftover.
  plat_removeFile(temporary);
  // Owner-only at first, so others cannot read the data before the target's permissions are
  // copied.
  int const fd = plat_createFileExclusive(temporary, true, 0600);
  if (fd < 0) utl_FileExceptionOpen(errno, temporaryName, "CreateFile in saveChanges").Throw(__FILE__, __LINE__);
  FileRemover remover(temporary);
  // Declared after remover, so on a failure it is destroyed first: the file is closed, then
  // removed.
  DescriptorCloser closer(fd);

  WriteOut(fd, table.data(), table.size(), temporaryName);
  std::vector<char> buffer;
  for (int i = 0; i < m_Sections.Length(); ++i) {
    Section const& s = m_Sections.ConstGet(i);
    if (s.newData) {
      WriteOut(fd, s.newData, static_cast<size_t>(s.newLength), temporaryName);
    } else if (s.length > 0) {
      buffer.resize(static_cast<size_t>(s.length));
      Seek(s.offset);
      // The bytes are copied without a checksum test. The table carries the old crc along, so
      // getSectionData still detects damage from before the save.
      if (ReadFully(buffer.data(), s.length) != s.length) FailForSection("Data corrupted in section \"%s\"", s.name);
      WriteOut(fd, buffer.data(), buffer.size(), temporaryName);
    }
  }
  // The data must be on disk before the rename; otherwise a crash could leave the target name on
  // an incomplete file.
  if (plat_syncFile(fd) != 0) utl_FileExceptionFlush(errno, temporaryName, "FlushFileBuffers").Throw(__FILE__, __LINE__);
  if (plat_copyPermissions(target, fd) != 0)
    utl_FileExceptionWrite(errno, temporaryName, "SetFileAttributes").Throw(__FILE__, __LINE__);
  if (closer.Close() != 0) utl_FileExceptionClose(errno, temporaryName, "CloseHandle").Throw(__FILE__, __LINE__);
  // The list's own copy of every record is made now, while a failure still
  // leaves everything as it was; the updates after the rename allocate
  // nothing.
  for (int i = 0; i < m_Sections.Length(); ++i) m_Sections.Get(i);
  cow_String const targetName(target.c_str(), static_cast<int32_t>(target.size()));
  if (plat_renameFile(temporary, target) != 0)
    utl_FileExceptionWrite(errno, targetName, "MoveFileEx").Throw(__FILE__, __LINE__);
  remover.Dismiss();

  // The new file is in place: the table describes it from here on.
  for (int i = 0; i < m_Sections.Length(); ++i) {
    Section& s = m_Sections.Get(i);
    s.offset = offsets[static_cast<size_t>(i)];
    if (s.newData) {
      s.length = s.newLength;
      s.newLength = 0;
      mem_Free(s.newData);
      s.newData = nullptr;
    }
  }
  m_Access = utl_e_FileUpdate;
  // The handle still names the replaced file; reopen by name, for reading
  // and writing without truncating, whatever the access was.
  try {
    Close();
  } catch (...) {
    // The file is reopened even when Close fails, so that the object has an open handle again, and
    // then the close error is passed on.
    Open(GetName(), utl_e_FileUpdate, utl_e_FileShareSome);
    throw;
  }
  Open(GetName(), utl_e_FileUpdate, utl_e_FileShareSome);
  // The rename is a change to the directory, so it is sure to survive a crash only once the
  // directory is synced. An error here comes when the object already uses the new file.
  if (plat_syncParentDirectory(target) != 0)
    utl_FileExceptionFlush(errno, targetName, "FlushFileBuffers of the directory").Throw(__FILE__, __LINE__);
}
