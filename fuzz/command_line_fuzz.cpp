// utl_CommandLineSetup and the store's getters, against a model of the word
// reader of arguments files, the option rule and the value conversions.
//
// Input: a flag byte, then either the arguments file's bytes (flag clear:
// the store is set up with "-clargsfile <file>") or the arguments as
// NUL-terminated texts after the program name (flag set).
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cow/cow_ConstMapIterator.h"
#include "fuzz_target.h"
#include "utl/utl_CmdLineArgFormatException.h"
#include "utl/utl_CommandLine.h"
#include "utl/utl_CommandLineSetup.h"

namespace {

using Options = std::map<std::string, std::string>;

// The words of a file: runs of bytes other than white space.
std::vector<std::string> Words(std::string const& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The options of the arguments after the program name.
Options OptionsOf(std::vector<std::string> const& args) {
  Options options;
  std::string pending;
  bool waiting = false;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string const& a = args[i];
    if (!a.empty() && a[0] == '-') {
      if (waiting) options[pending] = "";
      pending = a.substr(1);
      waiting = true;
    } else if (waiting) {
      options[pending] = a;
      waiting = false;
    }
  }
  if (waiting) options[pending] = "";
  return options;
}

// Pieces between commas: a comma at the start of the rest adds none, and the
// rest after the last comma is always the last piece.
Options Dictionary(std::string const& value) {
  std::vector<std::string> pieces;
  std::string rest = value;
  for (size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
    if (comma > 0) pieces.push_back(rest.substr(0, comma));
  pieces.push_back(rest);
  Options out;
  for (std::string const& p : pieces) {
    size_t const eq = p.find('=');
    if (eq == std::string::npos)
      out[p] = "";
    else
      out[p.substr(0, eq)] = p.substr(eq + 1);
  }
  return out;
}

// The integer value, or -1 for the format exception.
long long IntegerOf(std::string const& value) {
  if (value.find_first_not_of("0123456789") != std::string::npos) return -1;
  size_t const lead = value.find_first_not_of('0');
  std::string const significant = lead == std::string::npos ? "" : value.substr(lead);
  if (significant.size() > 10) return -1;
  long long const n = significant.empty() ? 0 : std::stoll(significant);
  return n > INT_MAX ? -1 : n;
}

std::string Text(cow_String const& s) { return std::string(s.c_str(), static_cast<size_t>(s.Length())); }

void CheckStore(std::vector<std::string> const& args) {
  utl_CommandLine const& store = utl_CommandLine::Instance();
  PLINTOR_FUZZ_CHECK(store.Size() == static_cast<int>(args.size()));
  for (size_t i = 0; i < args.size(); ++i) PLINTOR_FUZZ_CHECK(Text(store.ConstGet(static_cast<int>(i))) == args[i]);
  Options const options = OptionsOf(args);
  for (std::string const& a : args) {
    std::string const name = a.empty() ? a : a.substr(1);
    PLINTOR_FUZZ_CHECK(store.IsMember(a.c_str()) == (options.count(a) == 1));
    PLINTOR_FUZZ_CHECK(store.IsMember(name.c_str()) == (options.count(name) == 1));
  }
  for (auto const& [name, value] : options) {
    cow_String const key(name.c_str(), static_cast<int32_t>(name.size()));
    PLINTOR_FUZZ_CHECK(Text(store.ConstGetValue(key)) == value);
    long long n;
    try {
      n = store.ConstGetValueAsInt(key);
    } catch (utl_CmdLineArgFormatException const&) {
      n = -1;
    }
    PLINTOR_FUZZ_CHECK(n == IntegerOf(value));
    Options got;
    cow_ConstMapIterator<cow_String, cow_String> it(store.ConstGetValueAsDictionary(key));
    for (it.First(); !it.IsDone(); it.Next()) got[Text(it.CurrentKey())] = Text(it.CurrentValue());
    PLINTOR_FUZZ_CHECK(got == Dictionary(value));
  }
}

void SetUpFromFile(std::string const& content, std::vector<std::string>& expected) {
  char path[] = "/tmp/plintor-clargs-XXXXXX";
  int const fd = mkstemp(path);
  if (fd < 0) return;
  FILE* file = fdopen(fd, "wb");
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
  char const* const argv[] = {"program", "-clargsfile", path};
  utl_CommandLineSetup(3, argv);
  unlink(path);
  expected.assign(1, "program");
  std::vector<std::string> const words = Words(content);
  // A word ends at a NUL byte, as the argument vector's strings do.
  for (size_t i = 0; i < words.size() && i < 1023; ++i) expected.push_back(words[i].substr(0, words[i].find('\0')));
}

}  // namespace

int plintor_fuzz_command_line(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  plintor_fuzz_Reader in(data, size);
  std::vector<std::string> expected;
  if (!in.Flag()) {
    SetUpFromFile(in.Rest(), expected);
  } else {
    expected.assign(1, "program");
    while (!in.AtEnd()) expected.push_back(in.Text());
    // A file named by the input is not opened.
    if (expected.size() > 1 && expected[1] == "-clargsfile") expected[1] = "-clargs";
    std::vector<char const*> argv;
    for (std::string const& a : expected) argv.push_back(a.c_str());
    utl_CommandLineSetup(static_cast<int>(argv.size()), argv.data());
  }
  CheckStore(expected);
  thr_GlobalSingletonBase<utl_CommandLine>::Finalize();
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_command_line)
