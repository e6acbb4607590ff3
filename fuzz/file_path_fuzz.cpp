// utl_FilePath: parses fuzzed paths against fuzzed bases, environment values
// and working directories, and checks that its forms agree with each other.
//
// Input: path, base, working directory, then the values of V and W (each a
// NUL-terminated text). The drive E: has the working directory as its
// current directory.
#include <string>

#include "fuzz_target.h"
#include "scoped_environment.h"
#include "utl/utl_FilePath.h"
#include "utl/utl_UrlParser.h"

namespace {

std::string S(cow_String const& s) { return std::string(s.c_str()); }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A text that parses as absolute whatever the base: D:\... or \\host...
bool IsPlainAbsolute(std::string const& t) {
  return t.size() >= 3 && ((IsLetter(t[0]) && t[1] == ':' && t[2] == '\\') || (t[0] == '\\' && t[1] == '\\' && t[2] != '\\'));
}

}  // namespace

int plintor_fuzz_file_path(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  plintor_fuzz_Reader in(data, size);
  std::string const path = in.Text();
  std::string const base = in.Text();
  std::string const cwd = in.Text();
  std::string const v = in.Text();
  std::string const w = in.Text();

  ScopedEnvironment env;
  env.SetCurrentDirectory(cwd);
  env.SetDriveDirectory('E', cwd);
  env.Set("V", v);
  env.Set("W", w);

  utl_FilePath p(path.c_str(), base.c_str());
  std::string const dir = S(p.DirName()), name = S(p.BaseName()), ext = S(p.Extension());
  std::string const absolute = S(p.AbsolutePathName());
  std::string const absoluteDir = S(p.AbsoluteDirectoryPath());
  // The two forms held whole.
  char const kConnectors[] = "Network connectors";
  bool const url = utl_UrlParser::IsUrl(path.c_str()) || utl_UrlParser::IsUrl(base.c_str());
  bool const connector = !url && (path.rfind(kConnectors, 0) == 0 || base.rfind(kConnectors, 0) == 0);
  if (url || connector) {
    if (url) PLINTOR_FUZZ_CHECK(name == path);
    if (connector) PLINTOR_FUZZ_CHECK(name.rfind(kConnectors, 0) == 0);
    PLINTOR_FUZZ_CHECK(dir.empty() && ext.empty() && absoluteDir.empty() && absolute == name);
    PLINTOR_FUZZ_CHECK(S(p.FileName()) == name && S(p.PathName()) == name);
    PLINTOR_FUZZ_CHECK(S(p.Portable().BaseName()) == name);
    return 0;
  }
  PLINTOR_FUZZ_CHECK(S(p.FileName()) == name + ext);
  PLINTOR_FUZZ_CHECK(S(p.PathName()) == dir + name + ext);

  // The parts: a directory ending with its separator, a last component
  // without one, and an extension from its dot on.
  PLINTOR_FUZZ_CHECK(dir.empty() || dir.back() == '\\');
  PLINTOR_FUZZ_CHECK(ext.empty() || (ext[0] == '.' && ext.find('\\') == std::string::npos));
  PLINTOR_FUZZ_CHECK(ext.find('.', 1) == std::string::npos);
  PLINTOR_FUZZ_CHECK(name.find('\\') == std::string::npos);
  PLINTOR_FUZZ_CHECK(absolute.size() >= dir.size() + name.size() + ext.size());
  PLINTOR_FUZZ_CHECK(absolute.compare(absolute.size() - (dir.size() + name.size() + ext.size()), std::string::npos,
                                      dir + name + ext) == 0);
  PLINTOR_FUZZ_CHECK(absolute.compare(0, absoluteDir.size(), absoluteDir) == 0);
  PLINTOR_FUZZ_CHECK(absoluteDir.empty() || absoluteDir.back() == '\\');

  // Without slashes from the environment, no part holds one; Portable and
  // Native then undo each other.
  bool const slashFree = (cwd + v + w).find('/') == std::string::npos;
  if (slashFree) {
    PLINTOR_FUZZ_CHECK(absolute.find('/') == std::string::npos);
    utl_FilePath q = p;
    std::string const portable = S(q.Portable().AbsolutePathName());
    PLINTOR_FUZZ_CHECK(portable.find('\\') == std::string::npos);
    PLINTOR_FUZZ_CHECK(S(q.Native().AbsolutePathName()) == absolute);
    // The copy changed alone.
    PLINTOR_FUZZ_CHECK(S(p.AbsolutePathName()) == absolute);
  }

  // An absolute result parses back to itself.
  if (slashFree && IsPlainAbsolute(absolute) && absolute.back() != '\\' &&
      absolute.find_first_of("%$") == std::string::npos) {
    utl_FilePath const again(absolute.c_str(), "");
    PLINTOR_FUZZ_CHECK(S(again.AbsolutePathName()) == absolute);
    PLINTOR_FUZZ_CHECK(S(again.DirName()) + S(again.FileName()) == absolute);
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_file_path)
