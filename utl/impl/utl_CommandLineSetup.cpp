#include "utl/utl_CommandLineSetup.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plat/plat_Environment.h"
#include "typ/aio_StreamShortcuts.h"
#include "utl/utl_FilePath.h"
#include "vessik/aio_cerr.h"

namespace {

// Entries of the argument table built from a file, the program name first.
int const kTableSize = 1024;

// The next white-space separated word of the file, of any length; false at
// the end of the file.
bool ReadWord(std::FILE* file, std::string& word) {
  word.clear();
  int c;
  while ((c = std::getc(file)) != EOF && std::isspace(c)) {
  }
  for (; c != EOF && !std::isspace(c); c = std::getc(file)) word.push_back(static_cast<char>(c));
  return !word.empty();
}

// The argument table of the file: the program name, then the file's words.
// False, with the error stream told, when the file cannot be opened.
bool ReadArgumentsFile(char const* program, char const* path, std::vector<std::string>& table) {
  std::FILE* file = path ? std::fopen(path, "r") : nullptr;
  if (!file) {
    aio_cerr << "ERROR: Unable to open command line arguments file " << (path ? path : "") << "\n";
    aio_cerr.flush();
    return false;
  }
  table.assign(1, program ? program : "");
  std::string word;
  while (ReadWord(file, word)) {
    if (static_cast<int>(table.size()) == kTableSize) {
      aio_cerr << "ERROR: There are more than " << kTableSize << " command line arguments. All arguments beyond\n"
               << "argument " << kTableSize << " will be ignored.\n";
      break;
    }
    table.push_back(word);
  }
  std::fclose(file);
  return true;
}

}  // namespace

void utl_CommandLineSetup(int argc, char const* const* argv) {
  if (argc < 2 || std::strcmp(argv[1], "-clargsfile") != 0) {
    utl_CommandLine::Instance().SetArgs(argc, argv);
    return;
  }
  std::vector<std::string> table;
  if (!ReadArgumentsFile(argv[0], argc >= 3 ? argv[2] : nullptr, table)) return;
  std::vector<char const*> words;
  for (std::string const& entry : table) words.push_back(entry.c_str());
  utl_CommandLine::Instance().SetArgs(static_cast<int>(words.size()), words.data());
}

cow_String utl_JobFileName(cow_String const& suffix) {
  utl_CommandLine const& store = utl_CommandLine::Instance();
  std::optional<std::string> const auxName = plat_getEnvironment("SUPAUXNAME");
  cow_String name = auxName && (*auxName)[0] != ' ' ? cow_String(auxName->c_str(), static_cast<int32_t>(auxName->size()))
                                                    : store.ConstGetValue("job");
  name += suffix;
  return utl_FilePath(name, store.ConstGetValue("outdir")).AbsolutePathName();
}
