/*
 * Tests the library's counted start-up, the texts it gives for system error codes, the counter
 * attached to an intrusive base, and the printing of its strings. The start-up tests run in a
 * fixture that first brings the type tables up, then read the registered rows back by code; the
 * use count behind them is shared by the whole process, so a test has to undo its own initialise
 * calls. The error-text tests need no fixture: they compare with a literal table, with Python's
 * os.strerror run in a child process, or with texts gathered beforehand on one thread. The last
 * two tests look at captured stderr and at text drained from a stream.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cow/cow_IntrusiveCountedBase.h"
#include "cow/cow_String.h"
#include "cow/cow_SystemErrorCode.h"
#include "cow/cow_initialize.h"
#include "typ/aio_StreamShortcuts.h"
#include "typ/typ_ArchCompTable.h"
#include "typ/typ_initialize.h"
#include "vessik/aio_ostrstream.h"
#include "vessik/mem_Alloc.h"
#include "tests/support/stream_text.h"

namespace {

// A null name becomes the text "(null)", because building a std::string from a null pointer is
// undefined; a lookup without a name then shows up as a failed comparison.
std::string nameOf(unsigned code) {
  char const* name = typ_ArchCompTable::GetName(code);
  return name ? name : "(null)";
}

// The facility's rows as the type table reads them back.
std::string cowRows() {
  std::string s;
  for (unsigned r = 1; r <= 7; ++r) {
    // 26 << 16 is 0x1A0000, so r = 1 gives 0x1A0001, the code the tests also ask for directly, and
    // 0x1A0008 is the first code past this loop.
    unsigned const code = (26u << 16) | r;
    // A row reads name/kind/parent, with a blank after each but the seventh, so the result can be
    // compared with s_CowRows as one string.
    s += nameOf(code) + "/" + std::to_string(typ_ArchCompTable::GetKind(code)) + "/" +
         std::to_string(typ_ArchCompTable::GetParent(code)) + (r < 7 ? " " : "");
  }
  return s;
}

// The two literals join into one string, so the blank that ends the first one is the separator
// between the sixth and the seventh row.
std::string const s_CowRows =
    "cow_String/7/1 cow_ListFloat/7/1 cow_ListUint/7/1 cow_ListInt/7/1 cow_ListString/7/1 cow_ListDouble/7/1 "
    "atr_String/7/1";

// Each test brings the type tables up itself and leaves the facility's count
// as it found it (0: nothing else in this program starts the library).
class CowFacility : public ::testing::Test {
 protected:
  // The same counter goes to both calls. A test that finalises the type tables itself must
  // initialise them again with this counter, or TearDown has nothing to match.
  void SetUp() override { typ_initialize(m_TypCounter); }
  void TearDown() override { typ_finalize(m_TypCounter); }
  int m_TypCounter = 0;
};

// The caller's counter starts at 5 to show that it is moved by one and not set. It rises on the
// first initialise and falls on the last finalise, while the nested pair leaves it alone: 5, 6, 6,
// 6, 5.
TEST_F(CowFacility, FirstInitialiseRegistersTheTypeTableAndOnlyTheLastFinaliseCounts) {
  EXPECT_EQ(nameOf(0x1A0001), "MISSING TYPE TABLES");
  int c = 5;
  cow_initialize(c);
  EXPECT_EQ(c, 6);
  EXPECT_EQ(cowRows(), s_CowRows);
  // A registered facility without such a row answers differently from one that was not registered
  // at all, so this also proves that the table is in place.
  EXPECT_EQ(nameOf(0x1A0008), "INVALID TYPE");
  cow_initialize(c);
  EXPECT_EQ(c, 6);
  cow_finalize(c);
  EXPECT_EQ(c, 6);
  cow_finalize(c);
  EXPECT_EQ(c, 5);
  // The table stays registered after the last finalise.
  EXPECT_EQ(cowRows(), s_CowRows);
}

// The use count runs 0, -1, 0, 1, 0 through this test, then 1 and 0 again for the probe. The
// caller's counter moves only on the steps between 0 and 1, which is why c stays 0 for the first
// finalise and initialise.
TEST_F(CowFacility, UnmatchedFinaliseDoesNotKeepTheNextInitialiseFromRegistering) {
  int c = 0;
  cow_finalize(c);  // unmatched: the use count goes below zero, c stays
  EXPECT_EQ(c, 0);
  // Fresh type tables, so that only a new registration can name the rows.
  typ_finalize(m_TypCounter);
  typ_initialize(m_TypCounter);
  // If the rows had outlived the restart of the type tables, the comparisons below would pass
  // without any new registration, so the test stops here in that case.
  ASSERT_EQ(nameOf(0x1A0001), "MISSING TYPE TABLES");
  cow_initialize(c);  // back to zero: registers, c stays
  EXPECT_EQ(c, 0);
  EXPECT_EQ(cowRows(), s_CowRows);
  cow_initialize(c);  // the first real initialise: registers again and counts
  EXPECT_EQ(c, 1);
  EXPECT_EQ(cowRows(), s_CowRows);
  cow_finalize(c);
  EXPECT_EQ(c, 0);
  // A second counter makes the hidden use count visible: it reaches 1 only when the initialise
  // starts from zero. With a use left over it would stay 0.
  int probe = 0;
  cow_initialize(probe);
  EXPECT_EQ(probe, 1) << "the use count is back at zero";
  cow_finalize(probe);
}

// ---- error texts ------------------------------------------------------------

// os.strerror of each code, one line each.
std::vector<std::string> pythonStrerror(std::vector<long long> const& codes) {
  // Python ends its own option parsing after the -c script, so a negative code such as -1 arrives
  // as a plain argument. The script itself is sys.argv[0], hence the slice from 1.
  std::string cmd = "python3 -c 'import os,sys; [print(os.strerror(int(a))) for a in sys.argv[1:]]'";
  for (long long c : codes) cmd += " " + std::to_string(c);
  FILE* p = popen(cmd.c_str(), "r");
  std::vector<std::string> lines;
  // With no pipe the result is empty, and the caller's size check reports it. A missing python3
  // does not end up here, since popen starts a shell that succeeds; it shows in the exit status
  // below.
  if (!p) return lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p)) {
    std::string line(buffer);
    // fgets keeps the line's newline, which the library's texts do not have.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  // pclose waits for the child and returns its status, so a script that stopped early fails here
  // even if some lines were read.
  EXPECT_EQ(pclose(p), 0) << "python3 is the oracle";
  return lines;
}

// The temporary error object and its text live until the end of the full expression, so the
// characters are copied into the std::string before they go.
std::string textOf(uint32_t native, int32_t crt) { return cow_SystemErrorCode(native, crt).GetText().c_str(); }

struct WinsockRow {
  uint32_t code;
  char const* text;
};

// The expected texts carry the symbolic name and the number as well as the message. The codes
// ascend with gaps, and the next test probes a gap and both ends.
const WinsockRow s_Winsock[] = {
    {10004, "WSAEINTR (10004) Interrupted function call."},
    {10013, "WSAEACCES (10013) Permission denied."},
    {10014, "WSAEFAULT (10014) Bad address."},
    {10022, "WSAEINVAL (10022) Invalid argument."},
    {10024, "WSAEMFILE (10024) Too many open files."},
    {10035, "WSAEWOULDBLOCK (10035) Resource temporarily unavailable."},
    {10036, "WSAEINPROGRESS (10036) Operation now in progress."},
    {10037, "WSAEALREADY (10037) Operation already in progress."},
    {10038, "WSAENOTSOCK (10038) Socket operation on nonsocket."},
    {10039, "WSAEDESTADDRREQ (10039) Destination address required."},
    {10040, "WSAEMSGSIZE (10040) Message too long."},
    {10041, "WSAEPROTOTYPE (10041) Protocol wrong type for socket."},
    {10042, "WSAENOPROTOOPT (10042) Bad protocol option."},
    {10043, "WSAEPROTONOSUPPORT (10043) Protocol not supported."},
    {10044, "WSAESOCKTNOSUPPORT (10044) Socket type not supported."},
    {10045, "WSAEOPNOTSUPP (10045) Operation not supported."},
    {10046, "WSAEPFNOSUPPORT (10046) Protocol family not supported."},
    {10047, "WSAEAFNOSUPPORT (10047) Address family not supported by protocol family."},
    {10048, "WSAEADDRINUSE (10048) Address already in use."},
    {10049, "WSAEADDRNOTAVAIL (10049) Cannot assign requested address."},
    {10050, "WSAENETDOWN (10050) Network is down."},
    {10051, "WSAENETUNREACH (10051) Network is unreachable."},
    {10052, "WSAENETRESET (10052) Network dropped connection on reset."},
    {10053, "WSAECONNABORTED (10053) Software caused connection abort."},
    {10054, "WSAECONNRESET (10054) Connection reset by peer."},
    {10055, "WSAENOBUFS (10055) No buffer space available."},
    {10056, "WSAEISCONN (10056) Socket is already connected."},
    {10057, "WSAENOTCONN (10057) Socket is not connected."},
    {10058, "WSAESHUTDOWN (10058) Cannot send after socket shutdown."},
    {10060, "WSAETIMEDOUT (10060) Connection timed out."},
    {10061, "WSAECONNREFUSED (10061) Connection refused."},
    {10064, "WSAEHOSTDOWN (10064) Host is down."},
    {10065, "WSAEHOSTUNREACH (10065) No route to host."},
    {10067, "WSAEPROCLIM (10067) Too many processes."},
    {10091, "WSASYSNOTREADY (10091) Network subsystem is unavailable."},
    {10092, "WSAVERNOTSUPPORTED (10092) Winsock.dll version out of range."},
    {10093, "WSANOTINITIALISED (10093) Successful WSAStartup not yet performed."},
    {10101, "WSAEDISCON (10101) Graceful shutdown in progress."},
    {10107, "WSASYSCALLFAILURE (10107) System call failure."},
    {10109, "WSATYPE_NOT_FOUND (10109) Class type not found."},
    {11001, "WSAHOST_NOT_FOUND (11001) Host not found."},
    {11002, "WSATRY_AGAIN (11002) Nonauthoritative host not found."},
    {11003, "WSANO_RECOVERY (11003) This is a nonrecoverable error."},
    {11004, "WSANO_DATA (11004) Valid name, no data record of requested type."},
};

TEST(SystemErrorText, WinsockCodesReadTheirBuiltInText) {
  // The fixed count notices a row dropped from the table above, which the loop alone would pass
  // over in silence.
  ASSERT_EQ(std::size(s_Winsock), 44u);
  for (WinsockRow const& row : s_Winsock) EXPECT_EQ(textOf(row.code, 0), row.text) << row.code;
}

// Where the text comes from, by the native code: the runtime number for
// all-bits-set, the Winsock table, else the system's text for the native
// code itself (which on Linux is an error number too).
TEST(SystemErrorText, EachBranchAgreesWithTheRuntimeLibrary) {
  struct Case {
    uint32_t native;
    int32_t crt;
    // Wide enough to hold both a plain errno and a native code taken as a signed 32-bit number:
    // 0xFFFFFFFE becomes -2 and 0x80000000 becomes -2147483648.
    long long oracleCode;  // errno whose os.strerror is the expected text
  };
  const Case cases[] = {
      {0xFFFFFFFFu, 2, 2},                  // runtime text of errno
      {0xFFFFFFFFu, EACCES, EACCES},        //
      {0xFFFFFFFFu, 0, 0},                  // "Success"
      {0xFFFFFFFFu, -1, -1},                // unknown runtime number
      {0xFFFFFFFFu, 99999, 99999},          //
      {2, 13, 2},                           // native code wins over the runtime number
      {EPIPE, EPIPE, EPIPE},                // as recorded after a failed call
      {10059, 0, 10059},                    // between two Winsock rows
      {10003, 0, 10003},                    // below the first row
      {11005, 0, 11005},                    // above the last row
      {0x80000000u, 0, -2147483648LL},      // a code past INT_MAX, read as signed
      {0xFFFFFFFEu, 0, -2},                 //
  };
  // One child process answers all the codes in the order given, so expected[i] belongs to
  // cases[i].
  std::vector<long long> codes;
  for (Case const& c : cases) codes.push_back(c.oracleCode);
  std::vector<std::string> const expected = pythonStrerror(codes);
  // This has to be an assertion that stops the test, because the loop indexes expected by the
  // positions in cases.
  ASSERT_EQ(expected.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(textOf(cases[i].native, cases[i].crt), expected[i]) << cases[i].native << "/" << cases[i].crt;
}

TEST(SystemErrorText, TakesTheCodesRecordedAfterAFailedCall) {
  // errno is set directly before each object is built, since a library call in between could
  // change it. By the time the texts are read errno is EINVAL, so the ENOENT text can only come
  // from what the first object recorded.
  errno = ENOENT;
  omi_SystemErrorCode const platform(1);
  errno = EINVAL;
  omi_SystemErrorCode const runtime(0);
  EXPECT_EQ(cow_SystemErrorCode(platform).GetText(), cow_SystemErrorCode(0xFFFFFFFFu, ENOENT).GetText());
  EXPECT_EQ(cow_SystemErrorCode(runtime).GetText(), cow_SystemErrorCode(0xFFFFFFFFu, EINVAL).GetText());
  // Without this the two checks above would also pass if every code gave the same text.
  EXPECT_NE(cow_SystemErrorCode(platform).GetText(), cow_SystemErrorCode(runtime).GetText());
}

TEST(SystemErrorText, ThreadsAskAtOnce) {
  std::vector<std::string> expected;
  // The expected texts are gathered before any thread starts, so a wrong answer under load cannot
  // slip into both sides of the comparison.
  for (int e = 1; e <= 40; ++e) expected.push_back(textOf(0xFFFFFFFFu, e));
  // Each thread adds only to its own element, so no lock is needed, and the main thread reads them
  // after the joins.
  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round)
        for (int e = 1; e <= 40; ++e) {
          // Neighbouring threads reach the same error by different branches: for e = 1, thread 0
          // asks through the runtime number and thread 1 through the native code 1. On Linux both
          // are the same errno, so one expected text serves for both.
          uint32_t const native = (e + t) % 2 ? 0xFFFFFFFFu : uint32_t(e);
          wrong[t] += textOf(native, e) != expected[e - 1];
        }
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// ---- counter attachment ------------------------------------------------------

struct Counted : cow_IntrusiveCountedBase {
  cow_Counter* counter() const { return m_Counter; }
};

TEST(IntrusiveCounter, WarnsOnlyWhenADifferentCounterIsReplaced) {
  // No counter exists at either address. The test needs just two distinct, aligned pointers to
  // compare, so it must not read through them.
  alignas(8) char a[8], b[8];
  cow_Counter* const ca = reinterpret_cast<cow_Counter*>(a);
  cow_Counter* const cb = reinterpret_cast<cow_Counter*>(b);
  std::string const warning = "ERROR: Resetting counter on cow_IntrusiveCountedBase\n";
  struct Step {
    cow_Counter* attach;
    bool warns;
  };
  // A warning needs an attached counter and a different new value, null included. Attaching to an
  // empty object, repeating the same counter and clearing twice stay silent.
  const Step steps[] = {{ca, false}, {ca, false}, {cb, true}, {nullptr, true}, {nullptr, false}, {ca, false}};
  Counted object;
  EXPECT_EQ(object.counter(), nullptr);
  for (Step const& step : steps) {
    // The capture is opened and read back within each step, so a warning is charged to the step
    // that caused it.
    testing::internal::CaptureStderr();
    object.SetCounter(step.attach);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), step.warns ? warning : "");
    EXPECT_EQ(object.counter(), step.attach);
  }
  // The last step left ca attached, so the null in the copy is the copy's own doing and not a null
  // carried over.
  Counted const copy(object);
  EXPECT_EQ(copy.counter(), nullptr) << "a counter belongs to one object";
}

// ---- string output -----------------------------------------------------------

std::string drain(aio_ostrstream& out) { return plintor_TakeStreamText(out); }

TEST(StringOutput, PrintsTheTextUpToItsFirstNul) {
  aio_ostrstream out;
  cow_String const none;
  cow_String const text("one two");
  // The length is given explicitly because a plain literal would end at the inner NUL. The string
  // holds five characters, of which two are printed.
  cow_String const embedded("ab\0cd", 5);
  // The operator has to return the stream it was given, or the chained output below would go
  // elsewhere.
  EXPECT_EQ(&(out << none), &out);
  EXPECT_EQ(drain(out), "");
  out << "[" << text << "|" << cow_String("") << "|" << embedded << "]";
  EXPECT_EQ(drain(out), "[one two||ab]");
  out << aio_setw(5) << cow_String("x");
  // One character in a field of five gets four blanks in front. The earlier text is absent, so
  // draining also empties the stream.
  EXPECT_EQ(drain(out), "    x") << "the field width applies to the text";
}

}  // namespace
