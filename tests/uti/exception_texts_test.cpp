/*
 * Builds the uti exceptions directly, without throwing them, and checks the texts, error numbers
 * and type ids they report. The table-driven tests feed each row to a constructor. For the
 * IOError, OdmError and XypError kinds they check JournalMessage, the bare message, and AsString,
 * the same message behind its prefix. SCOPED_TRACE names the row by its number, so a failed
 * expectation shows its input while the other rows still run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "nex/nex_TextException.h"
#include "uti/uti_CmdFailedException.h"
#include "uti/uti_IOErrorException.h"
#include "uti/uti_InterruptedException.h"
#include "uti/uti_NotExecutableException.h"
#include "uti/uti_NotOnPathException.h"
#include "uti/uti_OdmException.h"
#include "uti/uti_PreCheckFileException.h"
#include "uti/uti_XypException.h"
#include "uti_library_test.h"

namespace {

class ExceptionTexts : public UtiLibraryTest {};

// Copies by Length() and not up to the first zero byte, so a string whose stored length disagrees
// with its characters fails the comparison.
std::string Text(atr_String const& s) { return std::string(s.c_str(), s.Length()); }

TEST_F(ExceptionTexts, PreCheckReasonsGiveTheirErrorNumberAndMessage) {
  struct {
    // A plain int, so that the rows can go outside 1 to 8. The values 0, 9 and -1 all fall back to
    // the unknown text with error number 0.
    int m_Reason;
    // Linux errno values, and not unique: reasons 1 and 4 share 2 (ENOENT), and reasons 6 to 8
    // share 13 (EACCES). Only the reason tells such cases apart.
    int m_ErrorNo;
    char const* m_Journal;
  } const cases[] = {
      {1, 2, "Empty filename"},
      {2, 22, "a.txt: Invalid filename"},
      {3, 21, "a.txt: Is a directory"},
      {4, 2, "a.txt: File not found"},
      {5, 20, "a.txt: Directory not found"},
      {6, 13, "a.txt: Permission denied"},
      {7, 13, "a.txt: Permission denied"},
      {8, 13, "a.txt: Directory permission denied"},
      {0, 0, "Unknown file precheck error"},
      {9, 0, "Unknown file precheck error"},
      {-1, 0, "Unknown file precheck error"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_Reason);
    uti_PreCheckFileException e(static_cast<uti_PreCheckFileException::ReasonEnm>(c.m_Reason), cow_String("a.txt"));
    EXPECT_EQ(e.GetReason(), c.m_Reason);
    EXPECT_EQ(e.GetErrorNo(), c.m_ErrorNo);
    EXPECT_STREQ(e.GetFunction().c_str(), "PreCheckFile");
    // The file name is kept even where the message leaves it out, as for reason 1 and the unknown
    // ones.
    EXPECT_STREQ(e.GetFuncData().c_str(), "a.txt");
    EXPECT_EQ(Text(e.JournalMessage()), c.m_Journal);
    EXPECT_EQ(Text(e.AsString()), std::string("IOError: ") + c.m_Journal);
    EXPECT_EQ(Text(e.UserReport()), Text(e.AsString()));
    EXPECT_STREQ(e.PythonType().c_str(), "IOError");
    // The class has its own id, although its text prefix and Python type are those of an IOError.
    EXPECT_EQ(e.DynTypeId(), 0x20021u);
  }
}

// The data comes first and the function name takes no part, so an error
// without data reads "IOError: : " and the runtime's text.
TEST_F(ExceptionTexts, IOErrorNamesItsDataAndTheRuntimesTextOfTheNumber) {
  struct {
    // Null selects the constructor without data, while "" passes empty data to the other one. Both
    // must give a journal that starts with ": ".
    char const* m_Data;
    int m_ErrorNo;
  } const cases[] = {{nullptr, 2}, {"b.dat", 13}, {"", 0}, {"c", 9999}, {"d", -4}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_ErrorNo);
    uti_IOErrorException e = c.m_Data ? uti_IOErrorException(cow_String("open"), c.m_ErrorNo, cow_String(c.m_Data))
                                      : uti_IOErrorException(cow_String("open"), c.m_ErrorNo);
    std::string const data = c.m_Data ? c.m_Data : "";
    // Asking strerror here keeps the test right for 9999 and -4, whose wording belongs to the
    // runtime. The text is copied at once, since a later strerror call may overwrite its buffer.
    std::string const journal = data + ": " + std::strerror(c.m_ErrorNo);
    EXPECT_EQ(Text(e.JournalMessage()), journal);
    EXPECT_EQ(Text(e.AsString()), "IOError: " + journal);
    EXPECT_STREQ(e.GetFunction().c_str(), "open");
    EXPECT_EQ(e.DynTypeId(), 0x20019u);
  }
  // A literal text, because in the loop both sides could depend on strerror in the same way.
  EXPECT_EQ(Text(uti_IOErrorException(cow_String("open"), 2).AsString()), "IOError: : No such file or directory");
}

TEST_F(ExceptionTexts, OdmMessagesByNumberEndWithTheLocation) {
  struct {
    int m_ErrorNo;
    // Numbers 1 to 5 put the first argument, "10", after their text, and 0 takes no argument. An
    // unknown number gives an empty journal without even the location, so AsString is just
    // "OdmError: ".
    char const* m_Journal;
  } const cases[] = {
      {0, "The system ran out of memory.\nhere\n"},
      {1, "Invalid step: 10\nhere\n"},
      {2, "Invalid frame: 10\nhere\n"},
      {3, "Invalid user step: 10\nhere\n"},
      {4, "Invalid user frame: 10\nhere\n"},
      {5, "Invalid instance: 10\nhere\n"},
      {6, ""},
      {-1, ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_ErrorNo);
    // The second argument appears in no expected text; a message that began to use it would fail
    // here.
    uti_OdmException e(cow_String("here"), c.m_ErrorNo, cow_String("10"), cow_String("unused"));
    EXPECT_EQ(Text(e.JournalMessage()), c.m_Journal);
    EXPECT_EQ(Text(e.AsString()), std::string("OdmError: ") + c.m_Journal);
    EXPECT_EQ(e.DynTypeId(), 0x20020u);
  }
}

TEST_F(ExceptionTexts, XypNumbersAbove68AsUnsignedHaveNoMessageYet) {
  struct {
    // 68 and 69 stand on either side of the limit. -1 read as unsigned is 4294967295, far above
    // 68, so it gets the same answer as 69.
    int m_XypError;
    char const* m_Journal;
  } const cases[] = {
      {0, "kernel failed"},
      {68, "kernel failed"},
      {69, "Error message not implemented yet."},
      {-1, "Error message not implemented yet."},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_XypError);
    // The first argument is itself the message for 0 and 68. Neither "a1" nor "a2" shows up in the
    // text.
    uti_XypException e(atr_String("kernel failed"), c.m_XypError, cow_String("a1"), cow_String("a2"));
    EXPECT_EQ(Text(e.JournalMessage()), c.m_Journal);
    EXPECT_EQ(Text(e.AsString()), std::string("XypError: ") + c.m_Journal);
    EXPECT_EQ(e.DynTypeId(), 0x2001Fu);
  }
}

TEST_F(ExceptionTexts, EnumeratedValuesNameTheirCauseOrNothing) {
  struct {
    // One number goes to both classes, which name different ranges: uti_CmdFailedException knows
    // only 0, uti_InterruptedException 0 to 2. Elsewhere the text is empty.
    int m_Value;
    char const* m_CmdFailed;
    char const* m_Interrupted;
  } const cases[] = {
      {0, "uti_CmdFailed", "uti_Signal"}, {1, "", "uti_Keyboard"}, {2, "", "uti_Stop"},
      {3, "", ""},                        {-1, "", ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.m_Value);
    uti_CmdFailedException failed(c.m_Value);
    uti_InterruptedException interrupted(c.m_Value);
    EXPECT_EQ(Text(failed.AsString()), c.m_CmdFailed);
    EXPECT_EQ(Text(interrupted.AsString()), c.m_Interrupted);
    // The number survives unchanged even when it has no name.
    EXPECT_EQ(failed.GetValue(), c.m_Value);
    EXPECT_EQ(failed.DynTypeId(), 0x2001Au);
    EXPECT_EQ(interrupted.DynTypeId(), 0x2001Bu);
  }
}

TEST_F(ExceptionTexts, LookupErrorsAreTextExceptionsWithTheName) {
  uti_NotOnPathException notOnPath(cow_String("gcc"));
  uti_NotExecutableException notExecutable(cow_String("/tmp/x"));
  EXPECT_EQ(Text(notOnPath.AsString()), "gcc not found in PATH.");
  EXPECT_EQ(Text(notExecutable.AsString()), "/tmp/x is not executable.");
  // Neither lookup class has a type id of its own, so DynTypeId cannot tell them from each other
  // or from a plain nex_TextException. Only the C++ type can.
  EXPECT_EQ(notOnPath.DynTypeId(), nex_TextException::TypeId());
  EXPECT_EQ(notExecutable.DynTypeId(), nex_TextException::TypeId());
}

}  // namespace
