/*
 * Turns a stored error pair into readable text. GetText tries three sources in a fixed order: the
 * runtime library's text when the native code is the kRuntimeError marker, then a built-in table
 * of Winsock texts, then the operating system's message. The table is constant and is searched by
 * bisection, so its rows have to stay in ascending code order. Texts that arrive as std::string
 * pass through ToString on the way out.
 */
#include "cow/cow_SystemErrorCode.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "plat/plat_ErrorText.h"

namespace {

// One table row; m_Text points to a string literal, so a text handed out stays valid for the whole
// run and is not freed.
struct cow_WinsockText {
  uint32_t m_Code;
  char const* m_Text;
};

// Sorted by code.
constexpr cow_WinsockText s_WinsockTexts[] = {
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
// Adding or removing a row means changing this number as well. The check covers the row count
// only: a row out of order still compiles but can make the search miss codes.
static_assert(std::size(s_WinsockTexts) == 44);

// Codes are compared with <, never by subtraction, so that codes far apart
// cannot wrap around.
char const* WinsockText(uint32_t code) {
  // Finds the first row whose code is not below the one sought, which need not be a match. For
  // 10054 it is that very row; for 10059, which has no row, it is the 10060 row; for 11005 it is
  // the end.
  auto const row = std::lower_bound(std::begin(s_WinsockTexts), std::end(s_WinsockTexts), code,
                                    [](cow_WinsockText const& r, uint32_t c) { return r.m_Code < c; });
  // The end test has to come first, because the end position has no row to read. The equality test
  // then turns a near hit, such as 10060 for 10059, into null, which tells GetText to go on to the
  // system's message.
  return row != std::end(s_WinsockTexts) && row->m_Code == code ? row->m_Text : nullptr;
}

// The size is passed along, so the text is not measured again by a search for NUL. It is narrowed
// to int32_t, the length type of cow_String.
cow_String ToString(std::string const& text) { return cow_String(text.data(), static_cast<int32_t>(text.size())); }

}  // namespace

cow_String cow_SystemErrorCode::GetText() const {
  // The marker is tested before anything else because it is no real native code: further down it
  // would miss the table and be looked up as a system error, leaving m_CRTErrorCode unread.
  if (m_NativeErrorCode == kRuntimeError) return ToString(plat_getRuntimeErrorText(m_CRTErrorCode));
  // The table comes before the system's message, so code 10054 gives "WSAECONNRESET (10054)
  // Connection reset by peer." on whatever platform the record is read.
  if (char const* text = WinsockText(m_NativeErrorCode)) return cow_String(text);
  // Codes without a row end up here, including gaps within the Winsock range such as 10059.
  return ToString(plat_getSystemErrorText(m_NativeErrorCode));
}
