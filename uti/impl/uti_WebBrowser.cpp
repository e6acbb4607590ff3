#include "uti/uti_WebBrowser.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "plat/plat_DefaultBrowser.h"
#include "plat/plat_Environment.h"
#include "plat/plat_HelperProgram.h"
#include "plat/plat_PrivateDirectory.h"
#include "plat/plat_SafeFile.h"
#include "plat/plat_SystemPath.h"
#include "plat/plat_TextFile.h"
#include "utl/utl_FilePath.h"
#include "utl/utl_PathFinder.h"
#include "vessik/atr_translate.h"

uti_WebBrowser* uti_WebBrowser::s_Instance = nullptr;
bool uti_WebBrowser::s_Displayed = false;

namespace {

char const kRedirectPageName[] = "fnmredir.html";
char const kPageDirectoryPrefix[] = "fnmweb-";

bool BeginsWith(cow_String const& text, char const* prefix) {
  return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool Contains(cow_String const& text, char const* part) { return std::strstr(text.c_str(), part) != nullptr; }

// A URL that a program would read as an option, or that could end the
// argument or the page text it is put in, is not shown.
bool IsRefused(cow_String const& url) {
  if (url.c_str()[0] == '-') return true;
  for (int32_t i = 0; i < url.Length(); ++i) {
    unsigned char const c = static_cast<unsigned char>(url.c_str()[i]);
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

void AppendPercentEncoded(std::string& out, unsigned char c) {
  static char const hex[] = "0123456789ABCDEF";
  out += '%';
  out += hex[c >> 4];
  out += hex[c & 0xf];
}

// The URL as it may stand in a quoted HTML attribute and, once the
// attribute is read, in a quoted script string: '&' as an entity, and
// quotes, angle brackets, backslashes, blanks and control characters
// percent-encoded, so the text cannot end either quote.
std::string PageSafeUrl(cow_String const& url) {
  std::string out;
  for (int32_t i = 0; i < url.Length(); ++i) {
    unsigned char const c = static_cast<unsigned char>(url.c_str()[i]);
    if (c == '&') {
      out += "&amp;";
    } else if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\') {
      AppendPercentEncoded(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The file URL of an absolute system path: every byte but letters, digits,
// "-._~" and '/' percent-encoded, so that no '#', '?' or '%' of a directory's
// name is read as a fragment, a query or an escape.
std::string FileUrl(std::string const& path) {
  std::string out;
  for (unsigned char const c : path) {
    bool const plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain)
      out += static_cast<char>(c);
    else
      AppendPercentEncoded(out, c);
  }
  return "file://" + out;
}

// A private directory for the page under the first temporary directory
// that takes one: TMPDIR, TEMP and TMP when set and not empty, then /tmp.
std::string MakePageDirectory() {
  for (char const* name : {"TMPDIR", "TEMP", "TMP"}) {
    std::optional<std::string> const value = plat_getEnvironment(name);
    if (!value || value->empty()) continue;
    std::string const made = plat_makePrivateDirectory(*value, kPageDirectoryPrefix);
    if (!made.empty()) return made;
  }
  return plat_makePrivateDirectory("\\tmp", kPageDirectoryPrefix);
}

// Starts the program with the one argument, detached: whether it started.
bool StartWith(char const* program, cow_String const& argument) {
  char const* const argv[] = {program, argument.c_str(), nullptr};
  return plat_startDetached(argv) == 0;
}

}  // namespace

uti_WebBrowser::uti_WebBrowser() : m_Searched(false), m_Found(false), m_Kind(0), m_Flag(0) {}

uti_WebBrowser::uti_WebBrowser(cow_String const&, cow_List<cow_String> const&) : uti_WebBrowser() {}

uti_WebBrowser::~uti_WebBrowser() {
  if (m_RedirectPage.IsEmpty()) return;
  plat_removeFile(m_RedirectPage.c_str());
  std::string const page = m_RedirectPage.c_str();
  plat_removeDirectory(page.substr(0, page.rfind('\\')));
}

uti_WebBrowser& uti_WebBrowser::Instance() {
  if (s_Instance == nullptr) s_Instance = new uti_WebBrowser();
  s_Instance->FindBrowser();
  return *s_Instance;
}

cow_String uti_WebBrowser::BrowserName() {
  switch (m_Kind) {
    case 0: return "Unknown";
    case 1: return "Netscape";
    case 2: return "Mozilla";
    case 3: return "Firefox";
    case 4: return "Internet Explorer";
    case 5: return "Custom";
    default: return cow_String();
  }
}

bool uti_WebBrowser::BrowserFound() const { return m_Found; }

atr_String uti_WebBrowser::GetErrorMessage() {
  if (m_ErrorMessage.IsEmpty()) return atr_String();
  atr_String message = m_ErrorMessage;
  message += atr_translate("\nPlease contact your system administrator for further assistance.\n").Result();
  return message;
}

void uti_WebBrowser::SetBrowser(cow_String const&, cow_List<cow_String> const&) {}

cow_String uti_WebBrowser::ExecutableFromPath(cow_String const& name) {
  return utl_PathFinder::getPath("PATH", name, false, false, false);
}

cow_String uti_WebBrowser::WindowsDefaultBrowser() {
  std::string const program = plat_defaultWebBrowser();
  if (program.find('/') != std::string::npos) return program.c_str();
  if (program.empty()) return cow_String();
  return utl_PathFinder::getPath("PATH", program.c_str(), false, false, false);
}

bool uti_WebBrowser::FindBrowser() {
  if (m_Searched) return true;
  m_Searched = true;
  m_Flag = 1;
  m_Executable = WindowsDefaultBrowser();
  m_Found = true;
  // The base name of an empty path is empty (it names the working
  // directory), so the name tests pass it by.
  cow_String name = utl_FilePath(m_Executable, cow_String()).BaseName();
  name.ToLower();
  if (Contains(name, "iexplore")) {
    m_Kind = 4;
  } else if (Contains(name, "netsc")) {
    m_Kind = 1;
  } else if (Contains(name, "moz")) {
    m_Kind = 2;
  } else if (Contains(name, "firefox")) {
    m_Kind = 3;
  } else if (m_Executable.IsEmpty()) {
    m_Kind = 0;
    m_Found = false;
    m_ErrorMessage = atr_translate("Your default web browser could not detected!\n").Result();
  } else {
    m_Kind = 5;
  }
  return m_Found;
}

bool uti_WebBrowser::WriteRedirectPage(cow_String const& url) const {
  if (m_RedirectPage.IsEmpty()) {
    std::string const dir = MakePageDirectory();
    if (dir.empty()) return false;
    m_RedirectPage = (dir + "\\" + kRedirectPageName).c_str();
  }
  std::string const safe = PageSafeUrl(url);
  std::string const page = "<HTML><HEAD><META HTTP-EQUIV=\"REFRESH\" CONTENT=\"0; URL=" + safe +
                           "\"></HEAD><TITLE></TITLE><BODY onload=\"document.location='" + safe +
                           "'\"></BODY></HTML>";
  std::FILE* file = plat_createTextFile(m_RedirectPage.c_str());
  if (file == nullptr) return false;
  bool const written = std::fwrite(page.data(), 1, page.size(), file) == page.size();
  return std::fclose(file) == 0 && written;
}

bool uti_WebBrowser::DisplayURL(cow_String const& url, bool useShell) const {
  if (!m_Found || IsRefused(url)) return false;
  bool started;
  if (s_Displayed && useShell) {
    cow_String target = url;
    if (BeginsWith(url, "file:") && Contains(url, "#")) {
      if (!WriteRedirectPage(url)) return false;
      target = FileUrl(plat_systemPath(m_RedirectPage.c_str())).c_str();
    }
    started = StartWith("xdg-open", target);
  } else {
    started = StartWith(plat_systemPath(m_Executable.c_str()).c_str(), url);
  }
  s_Displayed = true;
  if (m_Kind >= 1 && m_Kind <= 3 && BeginsWith(url, "http")) return true;
  return started;
}

bool uti_WebBrowser::OpenWithURL(cow_String const& url) const { return DisplayURL(url, false); }
