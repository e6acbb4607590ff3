/*
 * Finds the program of the user's default web browser and returns its name or path, or an empty
 * string when none is found. The BROWSER variable is tried first; without an entry there, a helper
 * program names a desktop file, which is looked up in the applications directories. That file's
 * Exec value is unescaped, and its first word, cleared of quotes and percent codes, is the result.
 * What the environment, the helper and the files supply is bounded or checked before use, and
 * failures end in an empty string rather than an error.
 */
#include "plat/plat_DefaultBrowser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "plat/plat_Environment.h"
#include "plat/plat_HelperProgram.h"

namespace {

// Bounds on what the desktop may hand us.
constexpr int64_t kHelperTimeoutMs = 5000;
constexpr std::size_t kHelperOutputBytes = 4096;
constexpr std::size_t kDesktopEntryBytes = 1 << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string const& s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && IsBlank(s[begin])) ++begin;
  while (end > begin && (IsBlank(s[end - 1]) || s[end - 1] == '\r')) --end;
  return s.substr(begin, end - begin);
}

std::vector<std::string> SplitAtColons(std::string const& list) {
  std::vector<std::string> entries;
  std::size_t begin = 0;
  // An empty piece yields no entry: "a::b" gives "a" and "b". When no colon is left, end becomes
  // the list's size, so begin passes it and the loop stops.
  while (begin <= list.size()) {
    std::size_t end = list.find(':', begin);
    if (end == std::string::npos) end = list.size();
    if (end > begin) entries.push_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return entries;
}

// A variable that is set and not empty.
std::optional<std::string> Setting(char const* name) {
  std::optional<std::string> value = plat_getEnvironment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// The text of a regular file of at most kDesktopEntryBytes; nothing when it
// is missing, not a regular file, too long or unreadable.
std::optional<std::string> ReadDesktopFile(std::string const& path) {
  int fd;
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the S_ISREG test below
  // then rejects it.
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kDesktopEntryBytes) {
    std::string got;
    char buffer[4096];
    bool failed = false;
    for (;;) {
      ssize_t const n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed = n < 0;
        break;
      }
      // The size from fstat is only a first filter: a file can grow while it is read, so the limit
      // is applied again to the bytes that really arrive.
      if (got.size() + static_cast<std::size_t>(n) > kDesktopEntryBytes) {
        failed = true;
        break;
      }
      got.append(buffer, static_cast<std::size_t>(n));
    }
    if (!failed) text = std::move(got);
  }
  ::close(fd);
  return text;
}

// The desktop file id the helper names: its first line, which must be a
// plain file name ending in ".desktop".
std::string DesktopFileId(std::string const& output) {
  std::string const id = Trimmed(output.substr(0, output.find('\n')));
  std::string const suffix = ".desktop";
  // The size test demands something before the suffix, so ".desktop" alone is refused.
  if (id.size() <= suffix.size() || id.compare(id.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
  // The id is appended to directory names, so a slash could lead out of them; ids with a leading
  // dot are refused too.
  if (id.find('/') != std::string::npos || id[0] == '.') return {};
  for (char c : id)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return {};
  return id;
}

std::vector<std::string> ApplicationDirectories() {
  std::vector<std::string> dirs;
  // The user's own directory comes first, so its desktop file wins over a system-wide one of the
  // same name. HOME serves only when XDG_DATA_HOME is unset or empty.
  if (std::optional<std::string> const home = Setting("XDG_DATA_HOME")) {
    dirs.push_back(*home);
  } else if (std::optional<std::string> const user = Setting("HOME")) {
    dirs.push_back(*user + "/.local/share");
  }
  std::vector<std::string> const system = SplitAtColons(Setting("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share"));
  dirs.insert(dirs.end(), system.begin(), system.end());
  for (std::string& dir : dirs) dir += "/applications/";
  return dirs;
}

std::string DesktopDefaultBrowser() {
  char const* const argv[] = {"xdg-settings", "get", "default-web-browser", nullptr};
  std::string output;
  if (!plat_runForOutput(argv, kHelperTimeoutMs, kHelperOutputBytes, output)) return {};
  std::string const id = DesktopFileId(output);
  if (id.empty()) return {};
  for (std::string const& dir : ApplicationDirectories()) {
    // The first readable file decides. If it has no Exec line the result is empty, and later
    // directories are not tried.
    if (std::optional<std::string> const text = ReadDesktopFile(dir + id))
      return plat_commandProgram(plat_desktopEntryExec(*text));
  }
  return {};
}

// Undoes the escapes of a desktop entry's string value.
std::string Unescaped(std::string const& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    char const c = value[++i];
    switch (c) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default:
        // An unknown escape keeps its backslash, so quoting such as \" reaches plat_commandProgram
        // intact.
        out += '\\';
        out += c;
    }
  }
  return out;
}

}  // namespace

// Returns the unescaped value of the first Exec key in the [Desktop Entry] group, or an empty
// string. Unescaping comes last, so an escaped newline cannot split the line.
std::string plat_desktopEntryExec(std::string const& text) {
  bool inEntry = false;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string const line = Trimmed(text.substr(begin, end - begin));
    begin = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Any other group header switches this off again, so the Exec lines of additional actions
      // are passed over.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry) continue;
    std::size_t const equals = line.find('=');
    if (equals == std::string::npos || Trimmed(line.substr(0, equals)) != "Exec") continue;
    return Unescaped(Trimmed(line.substr(equals + 1)));
  }
  return {};
}

// Takes the first word of a command line as the program and drops its arguments: "/opt/my
// browser/run" in double quotes followed by %U gives /opt/my browser/run. An unclosed quote gives
// an empty string.
std::string plat_commandProgram(std::string const& command) {
  std::size_t i = 0;
  while (i < command.size() && IsBlank(command[i])) ++i;
  std::string word;
  if (i < command.size() && command[i] == '"') {
    bool closed = false;
    for (++i; i < command.size(); ++i) {
      char const c = command[i];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c == '\\' && i + 1 < command.size()) {
        char const next = command[i + 1];
        // Inside quotes a backslash escapes only these four characters; before any other it stands
        // for itself.
        if (next == '"' || next == '`' || next == '$' || next == '\\') {
          word += next;
          ++i;
          continue;
        }
      }
      word += c;
    }
    if (!closed) return {};
  } else {
    while (i < command.size() && !IsBlank(command[i])) word += command[i++];
  }
  std::string program;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (word[k] != '%') {
      program += word[k];
    } else if (k + 1 < word.size()) {
      // "%%" becomes one percent sign; any other code vanishes with its letter, as does a lone
      // percent sign at the end.
      if (word[++k] == '%') program += '%';
    }
  }
  return program;
}

std::string plat_defaultWebBrowser() {
  if (std::optional<std::string> const browser = plat_getEnvironment("BROWSER")) {
    std::vector<std::string> const entries = SplitAtColons(*browser);
    // Only the first entry counts, even if it reduces to an empty program. A BROWSER value that is
    // empty or all colons falls through to the desktop lookup.
    if (!entries.empty()) return plat_commandProgram(entries.front());
  }
  return DesktopDefaultBrowser();
}
