/*
 * Splits a path, read together with a base, into root, directory, base name and extension, and
 * joins them again on request. SetFilePath does all the parsing and the accessors only concatenate
 * the stored parts, so the rules about separators live in one place. URLs and network-connector
 * texts skip the parsing and are kept whole in the base name with a flag set. The file queries at
 * the end pass the absolute name to the platform layer.
 */
#include "utl/utl_FilePath.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "plat/plat_Environment.h"
#include "plat/plat_FileAccess.h"
#include "utl/impl/utl_EnvironmentReferences.h"
#include "utl/utl_HostQueries.h"
#include "utl/utl_UrlParser.h"
#include "vessik/atr_translate.h"

namespace {

char const kConnectors[] = "Network connectors";
char const kConnectorsSlash[] = "Network connectors/";

std::string Text(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

cow_String ToCow(std::string const& s) { return cow_String(s.data(), static_cast<int32_t>(s.size())); }

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool StartsWithDrive(std::string const& s) { return s.size() >= 2 && IsLetter(s[0]) && s[1] == ':'; }

// "\\x..." with x not a backslash.
bool IsUnc(std::string const& s) { return s.size() >= 3 && s[0] == '\\' && s[1] == '\\' && s[2] != '\\'; }

// "D:\...".
bool IsDriveAbsolute(std::string const& s) { return s.size() >= 3 && StartsWithDrive(s) && s[2] == '\\'; }

// "\x..." with x neither a backslash nor ':', or "\" alone.
bool IsRooted(std::string const& s) {
  return !s.empty() && s[0] == '\\' && (s.size() == 1 || (s[1] != '\\' && s[1] != ':'));
}

// The length test leaves "\" and "\x" out; SetFilePath decides those two forms itself, because
// they depend on the base.
bool IsAbsolute(std::string const& p) { return p.size() >= 3 && (IsRooted(p) || IsUnc(p) || IsDriveAbsolute(p)); }

// Either case works: 'a' and 'A' give 1, 'D' gives 4. The argument must be a letter, which callers
// check with StartsWithDrive.
int DriveNumber(char letter) {
  return std::toupper(static_cast<unsigned char>(letter)) - 'A' + 1;
}

std::string DriveDirectory(char letter) { return plat_getDriveCurrentDirectory(DriveNumber(letter)).value_or(""); }

std::string CurrentDirectory() { return Text(utl_getcwd()); }

// An empty text stays empty: adding a backslash would turn "no root" into the root directory.
void EndWithBackslash(std::string& s) {
  if (!s.empty() && s.back() != '\\') s += '\\';
}

// root + rest, dropping the root's trailing backslashes when rest begins
// with one.
cow_String Join(cow_String const& root, cow_String const& rest) {
  std::string r = Text(root);
  // Root "D:\w\" and rest "\a" give "D:\w\a". A root of backslashes alone is erased whole, because
  // npos + 1 is 0.
  if (!r.empty() && r.back() == '\\' && rest.c_str()[0] == '\\')
    r.erase(r.find_last_not_of('\\') + 1);
  return ToCow(r + Text(rest));
}

// The network-connector prefixes: the translated forms first, then the
// forms as written. Translation has no catalogues to change at run time, so
// the texts are made once.
std::string const (&ConnectorPrefixes())[4] {
  static std::string const prefixes[4] = {atr_translate(kConnectors).Result().c_str(),
                                          atr_translate(kConnectorsSlash).Result().c_str(), kConnectors,
                                          kConnectorsSlash};
  return prefixes;
}

// The network-connector prefix that text begins with; null when none.
char const* ConnectorPrefix(std::string const& text) {
  // A text shorter than the prefix simply compares unequal. The returned pointer stays valid,
  // since the prefixes are static.
  for (std::string const& prefix : ConnectorPrefixes())
    if (text.compare(0, prefix.size(), prefix) == 0) return prefix.c_str();
  return nullptr;
}

}  // namespace

utl_FilePath::utl_FilePath() : m_IsUrl(false), m_IsNetworkConnector(false) {}

utl_FilePath::utl_FilePath(cow_String const& path, cow_String const& base) : utl_FilePath() {
  SetFilePath(path, base);
}

// SetFilePath returns early from several branches and relies on the parts it does not set being
// empty already.
void utl_FilePath::Clear() {
  m_IsUrl = false;
  m_IsNetworkConnector = false;
  m_Root = cow_String();
  m_DirName = cow_String();
  m_BaseName = cow_String();
  m_Extension = cow_String();
}

void utl_FilePath::SetFilePath(cow_String const& path, cow_String const& base) {
  // The inputs may be this object's own strings: read them before clearing.
  cow_String const pathText = path;
  cow_String const baseText = base;
  Clear();

  // A URL on either side is enough, but only the path text is kept; the base is dropped.
  if (utl_UrlParser::IsUrl(pathText) || utl_UrlParser::IsUrl(baseText)) {
    m_IsUrl = true;
    m_BaseName = pathText;
    return;
  }

  std::string p = Text(pathText);
  std::string b = Text(baseText);

  char const* pathPrefix = ConnectorPrefix(p);
  if (pathPrefix || ConnectorPrefix(b)) {
    cow_String rest = pathText;
    if (pathPrefix) rest.LeftTrim(pathPrefix);
    // The stored name starts with the untranslated text, whichever form was given. A base with the
    // prefix only selects this branch; its own text is not added.
    cow_String whole(kConnectors);
    whole += rest;
    m_IsNetworkConnector = true;
    m_BaseName = whole;
    return;
  }

  // This must follow the URL and connector tests, which need the forward slashes as they were
  // given.
  std::replace(p.begin(), p.end(), '/', '\\');
  std::replace(b.begin(), b.end(), '/', '\\');
  utl_expandEnvironmentReferences(b);
  utl_expandEnvironmentReferences(p);

  std::string root;
  // The path names the base directory itself, so only the root is filled. The working directory
  // stands in for a base that is empty or ".".
  if (p.empty() || p == ".") {
    root = b.empty() || b == "." ? CurrentDirectory() : b;
    EndWithBackslash(root);
    m_Root = ToCow(root);
    return;
  }

  // A short rooted path ("\", "\x") is absolute like the longer ones unless
  // the base gives it a drive or a host; otherwise "/" and "/a" would name
  // the working directory and a file in it.
  bool const shortRooted = p.size() < 3 && IsRooted(p) && !StartsWithDrive(b) && b.compare(0, 2, "\\\\") != 0;
  if (IsAbsolute(p) || shortRooted) {
    // Root stays empty.
  } else if (StartsWithDrive(p)) {
    // With "D:\w" as that drive's directory, "D:x" gives root "D:\w\" and leaves "x" to be split.
    root = DriveDirectory(p[0]);
    p.erase(0, 2);
  } else {
    if (IsUnc(b) || IsDriveAbsolute(b)) {
      root = b;
    } else if (StartsWithDrive(b)) {
      // The base has a drive but no backslash after it. Path "\a" on base "D:" gets root "D:\"; a
      // path without a leading backslash starts at that drive's current directory. Whatever
      // follows the drive in the base is not used.
      root = p[0] == '\\' ? b.substr(0, 2) : DriveDirectory(b[0]);
    } else if (!b.empty() && b[0] == '\\' && (b.size() == 1 || b[1] != '\\')) {
      // The current drive; none where the current directory has no drive.
      root = plat_getCurrentDrive().value_or("") + b;
    } else {
      // A relative base is ignored here, just like an empty one.
      root = CurrentDirectory();
    }
    if (!p.empty() && p[0] == '\\') {
      // The root brings the separator, so the leading backslashes go. A path of nothing but
      // backslashes is cut down to one, so that it still reaches the split below.
      p.erase(0, p.find_first_not_of('\\'));
      if (p.empty()) p = "\\";
    }
  }
  EndWithBackslash(root);
  m_Root = ToCow(root);

  if (p.size() == 2 && StartsWithDrive(p)) {
    p += '\\';
  } else if (p.size() > 1 && p.back() == '\\' && !(p.size() == 3 && IsDriveAbsolute(p))) {
    // "D:\a\" thus splits like "D:\a". "\" and "D:\" keep their backslash, which is part of what
    // they name.
    p.erase(p.find_last_not_of('\\') + 1);
  }
  // A drive alone, such as "D:", ends here with just its root.
  if (p.empty()) return;
  size_t const slash = p.rfind('\\');
  if (slash != std::string::npos) {
    m_DirName = ToCow(p.substr(0, slash + 1));
    // For "D:\" the directory takes everything and the name becomes ".", which the next step
    // stores as an empty base name with extension ".". The absolute name is then "D:\.".
    p = slash + 1 == p.size() ? std::string(".") : p.substr(slash + 1);
  }
  // Only the last dot counts: "a.tar.gz" gives "a.tar" and ".gz". The extension keeps its dot, so
  // the accessors can append it directly.
  size_t const dot = p.rfind('.');
  if (dot != std::string::npos) {
    m_BaseName = ToCow(p.substr(0, dot));
    m_Extension = ToCow(p.substr(dot));
  } else {
    m_BaseName = ToCow(p);
  }
}

// The root is left out, so a path given as relative comes back relative.
cow_String utl_FilePath::PathName() const {
  if (IsSpecial()) return m_BaseName;
  cow_String out = m_DirName;
  out += m_BaseName;
  out += m_Extension;
  return out;
}

cow_String utl_FilePath::AbsolutePathName() const {
  if (IsSpecial()) return m_BaseName;
  cow_String rest = m_DirName;
  rest += m_BaseName;
  rest += m_Extension;
  return Join(m_Root, rest);
}

cow_String utl_FilePath::AbsoluteDirectoryPath() const {
  if (IsSpecial()) return cow_String();
  return Join(m_Root, m_DirName);
}

cow_String utl_FilePath::FileName() const {
  if (IsSpecial()) return m_BaseName;
  cow_String out = m_BaseName;
  out += m_Extension;
  return out;
}

// Changes the stored parts, so later accessors return forward slashes too. The extension needs no
// change: it is cut from the text after the last backslash.
utl_FilePath& utl_FilePath::Portable() {
  if (!IsSpecial()) {
    m_Root.substitute("\\", "/");
    m_DirName.substitute("\\", "/");
    m_BaseName.substitute("\\", "/");
  }
  return *this;
}

utl_FilePath& utl_FilePath::Native() {
  if (!IsSpecial()) {
    m_Root.substitute("/", "\\");
    m_DirName.substitute("/", "\\");
    m_BaseName.substitute("/", "\\");
  }
  return *this;
}

// A special path is not looked up: it counts as existing and readable, while the three queries
// below answer false for it.
bool utl_FilePath::Exists() const { return IsSpecial() || plat_fileExists(Text(AbsolutePathName())); }

bool utl_FilePath::IsReadable() const { return IsSpecial() || plat_fileReadable(Text(AbsolutePathName())); }

bool utl_FilePath::IsWriteable() const { return !IsSpecial() && plat_fileWriteable(Text(AbsolutePathName())); }

bool utl_FilePath::IsExecutable() const { return !IsSpecial() && plat_fileExecutable(Text(AbsolutePathName())); }

bool utl_FilePath::IsDir() const { return !IsSpecial() && plat_isDirectory(Text(AbsolutePathName())); }
