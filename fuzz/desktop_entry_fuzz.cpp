// plat_desktopEntryExec and plat_commandProgram (the desktop's default
// browser) on fuzzed texts, by round trips: a value written with a desktop
// entry's escapes reads back whole from its group, and a word written in
// double quotes, or bare, reads back as the program with its field codes
// dropped. Any text reads without a fault, and an unquoted command never
// gives a program with a blank.
//
// Input: a value, a word, then a free text (each NUL-terminated).
#include <string>

#include "fuzz_target.h"
#include "plat/plat_DefaultBrowser.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The value as a desktop entry writes it.
std::string Escaped(std::string const& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == ' ') {
      out += "\\s";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

// The word in double quotes, with the four characters that need it escaped.
std::string Quoted(std::string const& word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The word without field codes: "%%" stands for '%', '%' and the character
// after it go, and so does a final '%'.
std::string WithoutFieldCodes(std::string const& word) {
  std::string out;
  std::size_t i = 0;
  while (i < word.size()) {
    if (word[i] != '%') {
      out += word[i++];
      continue;
    }
    if (i + 1 < word.size() && word[i + 1] == '%') out += '%';
    i += 2;
  }
  return out;
}

}  // namespace

int plintor_fuzz_desktop_entry(uint8_t const* data, size_t size) {
  plintor_fuzz_Reader in(data, size);
  std::string value = in.Text();
  std::string word = in.Text();
  std::string const text = in.Text();

  std::erase_if(value, [](char c) { return c == '\n' || c == '\r'; });
  std::string const entry = "# x\n[Desktop Action a]\nExec=wrong\n[Desktop Entry]\nName=n\n Exec =" +
                            Escaped(value) + "\nExec=later\n[Other]\nExec=other\n";
  PLINTOR_FUZZ_CHECK(plat_desktopEntryExec(entry) == value);

  PLINTOR_FUZZ_CHECK(plat_commandProgram(" " + Quoted(word) + " %u more") == WithoutFieldCodes(word));
  std::erase_if(word, [](char c) { return IsBlank(c); });
  if (!word.empty() && word[0] != '"')
    PLINTOR_FUZZ_CHECK(plat_commandProgram("\t" + word + " --x \"y\"") == WithoutFieldCodes(word));

  std::string const program = plat_commandProgram(text);
  plat_desktopEntryExec(text);
  if (text.find('"') == std::string::npos) {
    for (char c : program) PLINTOR_FUZZ_CHECK(!IsBlank(c));
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_desktop_entry)
