// uti_Spawn::Parser against a model of the command-text rules: words at
// blanks and tabs, double quotes with \" and \\ inside, redirection words
// by their longest unquoted leading symbol, targets from the rest of the
// word or the next word, and the error raised first.
//
// Input: the whole command text, zero bytes included.
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "nex/nex_TextException.h"
#include "uti/uti_SpawnParser.h"

namespace {

struct Symbol {
  char const* m_Text;
  int m_Stream;
  bool m_Append;
  bool m_Both;
};

Symbol const kSymbols[] = {{"<", 0, false, false},  {">", 1, false, false},  {"2>", 2, false, false},
                           {">>", 1, true, false},  {"2>>", 2, true, false}, {">&", 1, false, true},
                           {">>&", 1, true, true}};

struct Token {
  std::string m_Text;
  std::string m_Raw;  // the characters as written
  bool m_Open;        // ended inside a quote
};

// The words as written, each with its text once quotes and escapes are
// removed; the last one is open when the text ends inside a quote.
std::vector<Token> Tokens(std::string const& s) {
  std::vector<Token> out;
  size_t i = 0;
  for (;;) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i == s.size()) return out;
    Token t{"", "", false};
    bool quoted = false;
    for (; i < s.size(); ++i) {
      char const c = s[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      t.m_Raw += c;
      if (c == '"') {
        quoted = !quoted;
      } else if (quoted && c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
        t.m_Raw += s[++i];
        t.m_Text += s[i];
      } else {
        t.m_Text += c;
      }
    }
    t.m_Open = quoted;
    out.push_back(t);
  }
}

// The longest symbol the raw word begins with before any quote.
Symbol const* LeadingSymbol(Token const& t) {
  Symbol const* best = nullptr;
  for (Symbol const& sym : kSymbols) {
    std::string const text = sym.m_Text;
    if (t.m_Raw.compare(0, text.size(), text) == 0 && (!best || text.size() > std::string(best->m_Text).size()))
      best = &sym;
  }
  return best;
}

struct Stream {
  bool m_Set = false;
  bool m_Append = false;
  int m_Descriptor = -1;
  std::string m_Target;
};

struct Expected {
  std::string m_Error;  // empty when the parse succeeds
  std::string m_Program;
  std::vector<std::string> m_Arguments;
  Stream m_Streams[3];
};

Expected Model(std::string const& text) {
  Expected e;
  if (text.find('\0') != std::string::npos) return e.m_Error = "Zero byte in command", e;
  std::vector<Token> const tokens = Tokens(text);
  char const* const names[] = {"stdin", "stdout", "stderr"};
  bool program = false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    Token const& t = tokens[k];
    if (t.m_Open) return e.m_Error = "Unterminated quote in command", e;
    Symbol const* sym = LeadingSymbol(t);
    if (!sym) {
      if (program) {
        e.m_Arguments.push_back(t.m_Text);
      } else {
        if (t.m_Text.empty()) return e.m_Error = "Empty command", e;
        e.m_Program = t.m_Text;
        program = true;
      }
      continue;
    }
    size_t const n = std::string(sym->m_Text).size();
    std::string target;
    if (t.m_Raw.size() > n) {
      target = t.m_Text.substr(n);
    } else {
      if (k + 1 == tokens.size()) return e.m_Error = "Redirection arguments must be paired", e;
      Token const& next = tokens[++k];
      if (next.m_Open) return e.m_Error = "Unterminated quote in command", e;
      if (LeadingSymbol(next)) return e.m_Error = "Redirection arguments must be paired", e;
      target = next.m_Text;
    }
    if (target.empty()) return e.m_Error = "Redirection arguments must be paired", e;
    if (uti_Redirection::Handle(cow_String(target.c_str())).m_Path.IsEmpty())
      return e.m_Error = "Redirection target " + target + " names no file", e;
    Stream& s = e.m_Streams[sym->m_Stream];
    if (s.m_Set) return e.m_Error = std::string("Stream ") + names[sym->m_Stream] + " has already redirected.", e;
    s = Stream{true, sym->m_Append, -1, target};
    if (sym->m_Both) {
      if (e.m_Streams[2].m_Set) return e.m_Error = "Stream stderr has already redirected.", e;
      e.m_Streams[2] = Stream{true, false, 1, ""};
    }
  }
  if (!program) e.m_Error = "Empty command";
  return e;
}

}  // namespace

int plintor_fuzz_spawn_parser(uint8_t const* data, size_t size) {
  plintor_fuzz_start();
  if (size > 4096) return 0;
  std::string const text(reinterpret_cast<char const*>(data), size);
  Expected const e = Model(text);
  try {
    uti_Spawn::Parser const parser(cow_String(text.data(), static_cast<int32_t>(text.size())));
    PLINTOR_FUZZ_CHECK(e.m_Error.empty());
    PLINTOR_FUZZ_CHECK(e.m_Program == parser.m_Command.c_str());
    PLINTOR_FUZZ_CHECK(static_cast<int>(e.m_Arguments.size()) == parser.m_Arguments.Length());
    for (int i = 0; i < parser.m_Arguments.Length(); ++i)
      PLINTOR_FUZZ_CHECK(e.m_Arguments[i] == parser.m_Arguments[i].c_str());
    for (int i = 0; i < 3; ++i) {
      Stream const& s = e.m_Streams[i];
      uti_Redirection::Redirector const& r = parser.m_Redirection.GetRedirector(i);
      PLINTOR_FUZZ_CHECK(r.isUndefined() == !s.m_Set);
      if (!s.m_Set) continue;
      PLINTOR_FUZZ_CHECK(r.m_Append == s.m_Append);
      PLINTOR_FUZZ_CHECK(r.m_Handle.m_Descriptor == s.m_Descriptor);
      // Targets compare after the conversion every file handle makes.
      if (s.m_Descriptor == -1)
        PLINTOR_FUZZ_CHECK(r.m_Handle.m_Path == uti_Redirection::Handle(cow_String(s.m_Target.c_str())).m_Path);
    }
    PLINTOR_FUZZ_CHECK(parser.m_Environment.Length() == 0);
  } catch (nex_TextException const& x) {
    PLINTOR_FUZZ_CHECK(e.m_Error == x.GetValue().c_str());
  }
  return 0;
}

PLINTOR_FUZZ_MAIN(plintor_fuzz_spawn_parser)
