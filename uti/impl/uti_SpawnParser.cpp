#include "uti/uti_SpawnParser.h"

#include <cstring>

#include "nex/nex_TextException.h"
#include "typ/atr_TranslateFormat.h"

namespace {

// The longest redirection symbol.
int const kLongestSymbol = 3;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void Raise(char const* text) { throw nex_TextException(atr_TranslateFormat(text)); }

char const kUnpaired[] = "Redirection arguments must be paired";
char const kEmpty[] = "Empty command";

// One word of a command text, its quotes removed.
struct Word {
  cow_String m_Text;
  int m_Unquoted = 0;     // how many of its first characters stood outside quotes
  bool m_Quoted = false;  // whether it held a quoted part, even an empty one
};

// Splits a command text into words at blanks and tabs outside double quotes.
// Inside quotes \" and \\ stand for " and \; every other character, a
// backslash outside quotes too, stands for itself.
class WordReader {
 public:
  explicit WordReader(cow_String const& text) : m_Text(text.c_str()), m_Length(text.Length()), m_Pos(0) {}

  // The next word; false at the end of the text.
  bool Next(Word& word) {
    while (m_Pos < m_Length && IsBlank(m_Text[m_Pos])) ++m_Pos;
    if (m_Pos == m_Length) return false;
    word = Word{cow_String(), 0, false};
    while (m_Pos < m_Length && !IsBlank(m_Text[m_Pos])) {
      if (m_Text[m_Pos] == '"') {
        ++m_Pos;
        word.m_Quoted = true;
        readQuoted(word.m_Text);
      } else {
        int const start = m_Pos;
        while (m_Pos < m_Length && !IsBlank(m_Text[m_Pos]) && m_Text[m_Pos] != '"') ++m_Pos;
        if (!word.m_Quoted) word.m_Unquoted += m_Pos - start;
        word.m_Text.append(m_Text + start, m_Pos - start);
      }
    }
    return true;
  }

 private:
  // The quoted part after its opening quote, up to and past the closing one.
  void readQuoted(cow_String& out) {
    for (;;) {
      int const start = m_Pos;
      while (m_Pos < m_Length && m_Text[m_Pos] != '"' && m_Text[m_Pos] != '\\') ++m_Pos;
      out.append(m_Text + start, m_Pos - start);
      if (m_Pos == m_Length) Raise("Unterminated quote in command");
      if (m_Text[m_Pos] == '"') {
        ++m_Pos;
        return;
      }
      bool const escape = m_Pos + 1 < m_Length && (m_Text[m_Pos + 1] == '"' || m_Text[m_Pos + 1] == '\\');
      if (escape) ++m_Pos;
      out.append(m_Text + m_Pos, 1);
      ++m_Pos;
    }
  }

  char const* m_Text;
  int m_Length;
  int m_Pos;
};

// The length of the longest symbol the word begins with outside quotes; 0
// when it begins with none.
int SymbolLength(Word const& word) {
  for (int n = word.m_Unquoted < kLongestSymbol ? word.m_Unquoted : kLongestSymbol; n > 0; --n)
    if (uti_Redirection::IsSymbol(word.m_Text.Substring(0, n))) return n;
  return 0;
}

}  // namespace

uti_Spawn::Parser::Parser(cow_String command) : Parser(command, cow_Map<cow_String, cow_String>()) {}

// A redirection may stand anywhere, before the program too; its target is
// the rest of its word, else the next word, which must be no redirection.
uti_Spawn::Parser::Parser(cow_String command, cow_Map<cow_String, cow_String> const& environment)
    : m_Command(), m_Directory(), m_Arguments(), m_Environment(environment), m_Redirection() {
  // A zero byte would cut the word it falls in short on its way to the child.
  if (static_cast<int>(std::strlen(command.c_str())) != command.Length())
    Raise("Zero byte in command");
  WordReader reader(command);
  for (Word word; reader.Next(word);) {
    int const symbol = SymbolLength(word);
    if (symbol == 0) {
      if (!m_Command.IsEmpty())
        m_Arguments.Append(word.m_Text);
      else if (word.m_Text.IsEmpty())
        Raise(kEmpty);
      else
        m_Command = word.m_Text;
      continue;
    }
    cow_String target;
    if (word.m_Text.Length() > symbol || word.m_Quoted) {
      target = word.m_Text.Substring(symbol, word.m_Text.Length() - symbol);
    } else {
      Word next;
      if (!reader.Next(next) || SymbolLength(next) != 0) Raise(kUnpaired);
      target = next.m_Text;
    }
    if (target.IsEmpty()) Raise(kUnpaired);
    // A name whose path comes out empty (a bare drive such as "c:") would
    // leave the stream undefined, and the redirection would be lost.
    uti_Redirection::Handle const handle(target);
    if (handle.m_Path.IsEmpty())
      throw nex_TextException(atr_TranslateFormat("Redirection target %s names no file", target.c_str()));
    m_Redirection.Redirect(word.m_Text.Substring(0, symbol), handle);
  }
  if (m_Command.IsEmpty()) Raise(kEmpty);
}

uti_Spawn::Parser::~Parser() {}
