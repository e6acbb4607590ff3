/*
 * Takes Windows and Unix path texts apart by their characters alone, without touching the file
 * system or keeping state. Split picks the separator from the style and cuts directory from name;
 * the name is then cut at its last dot. The plain getters work on any text, while the Has queries
 * also require it to fit one of the styles.
 */
#include "utl/utl_FilePathParser.h"

#include <string_view>

namespace {

using View = std::string_view;

// The view points into the string's own buffer, so it must not outlive s; results are copied out
// through ToCow.
View Text(cow_String const& s) { return View(s.c_str(), static_cast<size_t>(s.Length())); }

cow_String ToCow(View v) { return cow_String(v.data(), static_cast<int32_t>(v.size())); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool StartsWithDrive(View s) { return s.size() >= 2 && IsAsciiLetter(s[0]) && s[1] == ':'; }

// Only forbidden characters matter; no backslash is required. Empty text passes, and "a.b" fits
// both styles.
bool IsWindowsStyleText(View s) {
  for (char c : s) {
    unsigned char const u = static_cast<unsigned char>(c);
    if (c == '<' || c == '>' || c == '"' || c == '/' || c == '|' || (u >= 1 && u <= 31)) return false;
  }
  return true;
}

// The position of the backslash that ends a leading \\host, or npos.
size_t HostEnd(View s) {
  if (s.size() < 2 || s[0] != '\\' || s[1] != '\\') return View::npos;
  return s.find('\\', 2);
}

// The text after a leading drive or \\host.
View RestAfterDriveOrHost(View s) {
  // "\\host" with no further backslash has no end to cut at and comes back whole.
  if (StartsWithDrive(s)) return s.substr(2);
  size_t const end = HostEnd(s);
  return end == View::npos ? s : s.substr(end);
}

// The directory and the name, split at the style's separator.
struct Parts {
  View dir;
  View name;
  bool hasSeparator;
};

// "C:\a\b.c" gives directory "\a" and name "b.c"; "/a/b" gives "/a" and "b". For "\a" the
// directory is empty though a separator was found, which is why the flag is kept apart.
Parts Split(View s) {
  char const separator = IsWindowsStyleText(s) ? '\\' : '/';
  View const rest = separator == '\\' ? RestAfterDriveOrHost(s) : s;
  size_t const last = rest.rfind(separator);
  if (last == View::npos) return {View(), rest, false};
  return {rest.substr(0, last), rest.substr(last + 1), true};
}

bool IsUnixStyleText(View s) {
  if (s.find('/') != View::npos) return true;
  return s.find('\\') == View::npos && !StartsWithDrive(s);
}

// Windows style or Unix style: the texts that Has* read parts of.
bool HasStyle(View s) { return IsWindowsStyleText(s) || IsUnixStyleText(s); }

}  // namespace

bool utl_FilePathParser::IsWindowsStyle(cow_String const& s) { return IsWindowsStyleText(Text(s)); }

bool utl_FilePathParser::IsUnixStyle(cow_String const& s) { return IsUnixStyleText(Text(s)); }

// The letter comes back in lower case, and '\0' means no drive.
char utl_FilePathParser::Drive(cow_String const& s) {
  View const t = Text(s);
  if (!StartsWithDrive(t)) return '\0';
  return t[0] >= 'A' && t[0] <= 'Z' ? static_cast<char>(t[0] - 'A' + 'a') : t[0];
}

bool utl_FilePathParser::HasDrive(cow_String const& s) { return IsWindowsStyle(s) && Drive(s) != '\0'; }

cow_String utl_FilePathParser::Host(cow_String const& s) {
  View const t = Text(s);
  size_t const end = HostEnd(t);
  // In "\\h\x" the host ends at index 3, so one character from index 2 is taken: "h".
  return end == View::npos ? cow_String() : ToCow(t.substr(2, end - 2));
}

bool utl_FilePathParser::HasHost(cow_String const& s) { return IsWindowsStyle(s) && !Host(s).IsEmpty(); }

cow_String utl_FilePathParser::DirName(cow_String const& s) { return ToCow(Split(Text(s)).dir); }

cow_String utl_FilePathParser::BaseName(cow_String const& s) {
  View const name = Split(Text(s)).name;
  // Without a dot rfind gives npos, and substr then returns the whole name.
  return ToCow(name.substr(0, name.rfind('.')));
}

cow_String utl_FilePathParser::Extension(cow_String const& s) {
  View const name = Split(Text(s)).name;
  size_t const dot = name.rfind('.');
  // The dot is not part of the result, unlike the extension that utl_FilePath stores.
  return dot == View::npos ? cow_String() : ToCow(name.substr(dot + 1));
}

bool utl_FilePathParser::HasDirName(cow_String const& s) {
  View const t = Text(s);
  return HasStyle(t) && Split(t).hasSeparator;
}

bool utl_FilePathParser::HasBaseName(cow_String const& s) {
  View const t = Text(s);
  if (!HasStyle(t)) return false;
  View const name = Split(t).name;
  // A name whose only dot comes first, such as ".x", has an empty base name.
  return !name.empty() && name.rfind('.') != 0;
}

bool utl_FilePathParser::HasExtension(cow_String const& s) {
  View const t = Text(s);
  // "a." counts as having an extension, although Extension returns empty text for it.
  return HasStyle(t) && Split(t).name.find('.') != View::npos;
}
