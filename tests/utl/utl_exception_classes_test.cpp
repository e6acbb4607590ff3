// The file, status and binary-stream exception classes: texts, and copies
// that propagate as their own class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "utl/utl_BinStreamEOF.h"
#include "utl/utl_BinStreamException.h"
#include "utl/utl_BinStreamReadError.h"
#include "utl/utl_BinStreamWriteError.h"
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
#include "utl/utl_StatCantAccessFile.h"
#include "utl/utl_StatException.h"
#include "utl/utl_StatUnknownSystemError.h"

namespace {

// A heap copy propagates as class E, and its text is the original's.
template <class E>
void CheckCopyPropagates(E const& original, std::string const& text) {
  EXPECT_EQ(std::string(original.AsString().c_str()), text);
  std::unique_ptr<nex_Exception> const copy(original.Copy());
  try {
    copy->Propagate();
    ADD_FAILURE() << "nothing raised";
  } catch (E const& e) {
    EXPECT_EQ(std::string(e.AsString().c_str()), text);
  }
}

TEST(UtlExceptionClasses, TextsAndCopies) {
  std::string const tail = "\nerror: No such file or directory\nfile: f.dat";
  CheckCopyPropagates(utl_FileExceptionClose(2, "f.dat", "CloseHandle"),
                      "***ERROR: File close failed (utl_File: CloseHandle)" + tail);
  CheckCopyPropagates(utl_FileExceptionExtend(2, "f.dat", "SetEndOfFile"),
                      "*** Error: Extend failed (utl_File: SetEndOfFile)" + tail);
  CheckCopyPropagates(utl_FileExceptionSeek(2, "f.dat", "SetFilePointer"),
                      "*** Error: Seek failed (utl_File: SetFilePointer)" + tail);
  CheckCopyPropagates(utl_FileExceptionLocation(2, "f.dat", "SetFilePointer"),
                      "*** Error: Get file location failed (utl_File: SetFilePointer)" + tail);
  CheckCopyPropagates(utl_FileExceptionFlush(2, "f.dat", "FlushFileBuffers"),
                      "*** Error: Flush failed (utl_File: FlushFileBuffers)" + tail);
  CheckCopyPropagates(utl_FileExceptionFlush("f.dat", "c"), "*** Error: Flush failed (utl_File: c)\nfile name: f.dat");
  CheckCopyPropagates(utl_FileExceptionRead(2, "f.dat", "ReadFile"),
                      "*** Error: Read failed (utl_File: ReadFile)" + tail);
  CheckCopyPropagates(utl_FileExceptionWrite(2, "f.dat", "WriteFile"),
                      "*** Error: Write failed (utl_File: WriteFile)" + tail);
  CheckCopyPropagates(utl_FileExceptionWrite("f.dat", "c"), "*** Error: Write failed (utl_File: c)\nfile name: f.dat");
  CheckCopyPropagates(utl_FileExceptionSize(2, "f.dat", "GetFileSize"),
                      "*** Error: Get file size failed (utl_File: GetFileSize)" + tail);
  CheckCopyPropagates(utl_FileExceptionOpen(2, "f.dat", "CreateFile in OpenWrite"),
                      "*** Error: File open failed (utl_File: CreateFile in OpenWrite)" + tail);
  CheckCopyPropagates(utl_FileExceptionNoFile("f.dat", "in OpenRead"),
                      "*** Error: No such file (utl_File: in OpenRead)\nfile name: f.dat");
  CheckCopyPropagates(utl_FileExceptionFull("f.dat"), "*** Error: Free disk space depleted\nfile name: f.dat");
  // A file name holding '%' is taken as it is.
  CheckCopyPropagates(utl_FileExceptionFull("100%s.dat"), "*** Error: Free disk space depleted\nfile name: 100%s.dat");

  CheckCopyPropagates(utl_StatException("s"), "s");
  CheckCopyPropagates(utl_StatCantAccessFile("c"), "c");
  CheckCopyPropagates(utl_StatUnknownSystemError("u"), "u");
  CheckCopyPropagates(utl_BinStreamException("b"), "b");
  CheckCopyPropagates(utl_BinStreamWriteError("Broken pipe"), "Broken pipe");
  CheckCopyPropagates(utl_BinStreamReadError("Bad file descriptor"), "Bad file descriptor");
  CheckCopyPropagates(utl_BinStreamEOF(), "*** ERROR: End of file on binary stream.");
}

TEST(UtlExceptionClasses, Hierarchy) {
  // The file classes are siblings under nex_TextException; the stream and
  // status classes share their own bases.
  EXPECT_THROW(utl_FileExceptionRead(5, "f", "ReadFile").Propagate(), nex_TextException);
  EXPECT_THROW(utl_StatCantAccessFile("x").Propagate(), utl_StatException);
  EXPECT_THROW(utl_StatUnknownSystemError("x").Propagate(), utl_StatException);
  EXPECT_THROW(utl_BinStreamEOF().Propagate(), utl_BinStreamException);
  EXPECT_THROW(utl_BinStreamReadError("x").Propagate(), utl_BinStreamException);
  EXPECT_THROW(utl_BinStreamWriteError("x").Propagate(), utl_BinStreamException);
  static_assert(!std::is_base_of_v<utl_FileExceptionRead, utl_FileExceptionWrite>);
  static_assert(std::is_base_of_v<nex_TextException, utl_FileExceptionClose>);
}

}  // namespace
