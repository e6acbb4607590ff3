// utl_UrlParser and utl_FilePathParser on fuzzed texts, against a hand-written
// reading of the URL parts and of the path parts.
//
// Input: the text, then a scheme for IsScheme (each NUL-terminated).
#include <string>

#include "fuzz_target.h"
#include "utl/utl_FilePathParser.h"
#include "utl/utl_UrlParser.h"

namespace {

// Copies up to the first NUL only, so library results and model strings compare as plain C
// strings.
std::string S(cow_String const& s) { return std::string(s.c_str()); }

// Digits are not scheme characters here: in "a1:x" the scan stops at '1', which is not ':', and
// the modelled scheme is empty.
bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '.' || c == '-';
}

// The scheme of "<scheme>:..." or "".
std::string ModelScheme(std::string const& s) {
  // For "ab:c" n stops at 2, where the ':' stands, and the result is "ab". Text starting with ':'
  // leaves n at 0, and text without a ':' right after the run has no scheme either.
  size_t n = 0;
  while (n < s.size() && IsSchemeChar(s[n])) ++n;
  return n > 0 && n < s.size() && s[n] == ':' ? s.substr(0, n) : std::string();
}

// The authority of "<scheme>://<authority>[/...]", and whether there is one.
bool ModelAuthority(std::string const& s, std::string& authority, size_t& end) {
  std::string const scheme = ModelScheme(s);
  // A nonempty scheme guarantees a ':' at scheme.size(), so the compare position is in range. On
  // false, authority and end keep the caller's values.
  if (scheme.empty() || s.compare(scheme.size(), 3, "://") != 0) return false;
  size_t const start = scheme.size() + 3;
  end = s.find('/', start);
  if (end == std::string::npos) end = s.size();
  authority = s.substr(start, end - start);
  return true;
}

// "^([^@]+@)?([^:]*)" group 2.
std::string ModelHost(std::string const& a) {
  size_t const at = a.find('@');
  // The user part needs at least one character before the first '@': "u:p@h:1" gives from = 4 and
  // host "h", while "@h" keeps from = 0 and host "@h".
  size_t const from = at != std::string::npos && at > 0 ? at + 1 : 0;
  // Without a ':' the count is npos - from, still far beyond the string, and substr cuts it at the
  // end.
  return a.substr(from, a.find(':', from) - from);
}

void CheckUrl(std::string const& s, std::string const& scheme) {
  cow_String const text(s.c_str());
  std::string const modelScheme = ModelScheme(s);
  PLINTOR_FUZZ_CHECK(S(utl_UrlParser::GetScheme(text)) == modelScheme);
  PLINTOR_FUZZ_CHECK(utl_UrlParser::IsUrl(text) == (modelScheme == "fnmrdb"));
  // Checked in one direction only: a text without a modelled scheme may get either answer from
  // IsRFCUrl.
  if (!modelScheme.empty()) PLINTOR_FUZZ_CHECK(utl_UrlParser::IsRFCUrl(text));

  std::string authority;
  size_t end = 0;
  bool const hasAuthority = ModelAuthority(s, authority, end);
  std::string const path = S(utl_UrlParser::GetPath(text));
  PLINTOR_FUZZ_CHECK(utl_UrlParser::HasPath(text) == !path.empty());
  if (hasAuthority && end < s.size()) {
    PLINTOR_FUZZ_CHECK(path == s.substr(end + 1, s.find('?', end + 1) - end - 1));
  } else {
    PLINTOR_FUZZ_CHECK(path.empty());
  }
  std::string const host = S(utl_UrlParser::GetHost(text));
  PLINTOR_FUZZ_CHECK(host == (hasAuthority ? ModelHost(authority) : std::string()));
  std::string const user = S(utl_UrlParser::GetUser(text));
  PLINTOR_FUZZ_CHECK(utl_UrlParser::HasUser(text) == !user.empty());
  // User, password and port have no full model; only the characters they may hold and their
  // agreement with the Has functions are checked.
  PLINTOR_FUZZ_CHECK(user.find(':') == std::string::npos);
  std::string const pass = S(utl_UrlParser::GetPass(text));
  PLINTOR_FUZZ_CHECK(utl_UrlParser::HasPass(text) == !pass.empty());
  PLINTOR_FUZZ_CHECK(pass.find('@') == std::string::npos);
  std::string const port = S(utl_UrlParser::GetPort(text));
  PLINTOR_FUZZ_CHECK(port.find_first_not_of("0123456789") == std::string::npos);
  // One direction only, so HasPort may be true although GetPort gives an empty text.
  if (!port.empty()) PLINTOR_FUZZ_CHECK(utl_UrlParser::HasPort(text));
  if (!hasAuthority) PLINTOR_FUZZ_CHECK(user.empty() && pass.empty() && port.empty() && !utl_UrlParser::HasHost(text));

  // A scheme of letters alone is matched literally. The check of the scheme
  // ends in '$', which also matches before a final line feed.
  std::string const core = !scheme.empty() && scheme.back() == '\n' ? scheme.substr(0, scheme.size() - 1) : scheme;
  // Judged on core, so "ab\n" counts as valid while "ab\n\n" does not, because one line feed is
  // left in core.
  bool const validScheme =
      !core.empty() &&
      core.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+.-") == std::string::npos;
  bool const matches = utl_UrlParser::IsScheme(text, scheme.c_str());
  if (!validScheme) PLINTOR_FUZZ_CHECK(!matches);
  // The literal comparison uses the whole scheme, line feed included: "ab\n" matches only a text
  // starting with "ab\n:". For a valid scheme with '+', '.' or '-' neither answer is checked.
  if (validScheme && core.find_first_of("+.-") == std::string::npos)
    PLINTOR_FUZZ_CHECK(matches == (s.compare(0, scheme.size() + 1, scheme + ":") == 0));
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void CheckPath(std::string const& s) {
  cow_String const text(s.c_str());
  bool const windows = utl_FilePathParser::IsWindowsStyle(text);
  char const drive = utl_FilePathParser::Drive(text);
  PLINTOR_FUZZ_CHECK(drive == '\0' || (drive >= 'a' && drive <= 'z'));
  // The drive letter is read whatever the style, so "C:/x" must yield 'c'. HasDrive also asks for
  // Windows style, which the '/' rules out, and must be false there.
  PLINTOR_FUZZ_CHECK((drive != '\0') == (s.size() >= 2 && IsAsciiLetter(s[0]) && s[1] == ':'));
  PLINTOR_FUZZ_CHECK(utl_FilePathParser::HasDrive(text) == (windows && drive != '\0'));
  std::string const host = S(utl_FilePathParser::Host(text));
  PLINTOR_FUZZ_CHECK(utl_FilePathParser::HasHost(text) == (windows && !host.empty()));
  if (s.find('/') != std::string::npos) PLINTOR_FUZZ_CHECK(utl_FilePathParser::IsUnixStyle(text) && !windows);

  // The parts put back together give the text after a drive or host.
  std::string rest = s;
  char sep = '/';
  if (windows) {
    sep = '\\';
    // A drive takes two characters off. Otherwise a host is cut at the third backslash: "\\h\d\f"
    // leaves "\d\f". Two leading backslashes with no later one leave the text whole.
    if (drive != '\0')
      rest = s.substr(2);
    else if (s.size() >= 2 && s[0] == '\\' && s[1] == '\\' && s.find('\\', 2) != std::string::npos)
      rest = s.substr(s.find('\\', 2));
  }
  std::string const dir = S(utl_FilePathParser::DirName(text));
  std::string const base = S(utl_FilePathParser::BaseName(text));
  std::string const ext = S(utl_FilePathParser::Extension(text));
  bool const hasSep = rest.find(sep) != std::string::npos;
  // The name follows the last separator, or is all of rest when there is none.
  std::string const name = rest.substr(hasSep ? rest.rfind(sep) + 1 : 0);
  bool const hasDot = name.find('.') != std::string::npos;
  // For "a/b.c.d" the parts must be "a", "b.c" and "d". The separator and the dot are put back
  // even beside an empty part, as in "/f", where dir is empty.
  PLINTOR_FUZZ_CHECK((hasSep ? dir + sep : dir) + base + (hasDot ? "." + ext : ext) == rest);
  PLINTOR_FUZZ_CHECK(ext.find('.') == std::string::npos);
  bool const styled = windows || utl_FilePathParser::IsUnixStyle(text);
  PLINTOR_FUZZ_CHECK(utl_FilePathParser::HasDirName(text) == (styled && hasSep));
  PLINTOR_FUZZ_CHECK(utl_FilePathParser::HasExtension(text) == (styled && hasDot));
  // A name whose last dot comes first, such as ".x", has no base name; "..x" has its last dot at 1
  // and so has the base ".".
  PLINTOR_FUZZ_CHECK(utl_FilePathParser::HasBaseName(text) == (styled && !name.empty() && name.rfind('.') != 0));
}

}  // namespace

int plintor_fuzz_url_parser(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  std::string const text = in.Text();
  std::string const scheme = in.Text();
  CheckUrl(text, scheme);
  CheckPath(text);
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_url_parser)
