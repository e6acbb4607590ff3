/*
 * Lays out streamed text within a line width by holding characters in a queue until a line break
 * is decided. Values are turned into text and scanned for two-character escape codes that open and
 * close groups, change the indent or mark where a break may go. Those places are kept as
 * candidates, newest at the front; when a line fills, the oldest one still ahead of the printed
 * text becomes the break. A candidate's position is a running count of queued cells, so the
 * written and emitted totals must advance with every push and pop.
 */
#include "pnt/pnt_PrettyPrint.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The same character as the \033 that opens the codes below. The conditional break, code 'c', has
// no constant and arrives in fed text.
constexpr char kEsc = '\x1b';
constexpr char kOpenGroup[] = "\033{";
constexpr char kCloseGroup[] = "\033}";
constexpr char kIndent[] = "\033t";
constexpr char kUnindent[] = "\033u";
constexpr char kNewLine[] = "\033n";
constexpr char kOptionalBreak[] = "\033o";

constexpr unsigned kQueueCells = 800;
constexpr unsigned kFirstCandidates = 256;
// Field widths and precisions are held to this many columns.
constexpr unsigned kFieldLimit = 1024;

constexpr char kBlanks[] = "                                                                ";
constexpr unsigned kBlankRun = sizeof(kBlanks) - 1;

// Limits n before the cast: a huge unsigned value could turn into a negative int, which printf
// reads as left-justify.
int Field(unsigned n) { return int(n < kFieldLimit ? n : kFieldLimit); }

// A number's text from snprintf, in a local buffer or, for a wide field, in
// one from the core library's allocator. Two spare bytes let the
// floating-point adjustment append a character.
class pnt_NumberText {
 public:
  pnt_NumberText() : m_Text(m_Local), m_Length(0) { m_Local[0] = '\0'; }
  // Not copyable: m_Text points into the object itself or at a block that the destructor frees.
  pnt_NumberText(pnt_NumberText const&) = delete;
  pnt_NumberText& operator=(pnt_NumberText const&) = delete;
  ~pnt_NumberText() {
    if (m_Text != m_Local) mem_Free(m_Text);
  }

  __attribute__((format(printf, 2, 3))) void Format(char const* format, ...) {
    va_list args;
    va_start(args, format);
    // The bound keeps two bytes back, so up to 69 characters stay local; 70 or more go to the
    // heap.
    int n = std::vsnprintf(m_Local, sizeof(m_Local) - 2, format, args);
    va_end(args);
    if (n < 0) {
      m_Local[0] = '\0';
      n = 0;
    } else if (size_t(n) >= sizeof(m_Local) - 2) {
      // Room for the text, its NUL and the two spare bytes.
      m_Text = static_cast<char*>(mem_OperatorNewThrow(size_t(n) + 3));
      // The first pass used up the argument list, so it is started again.
      va_start(args, format);
      std::vsnprintf(m_Text, size_t(n) + 1, format, args);
      va_end(args);
    }
    m_Length = unsigned(n);
  }

  char* Text() { return m_Text; }
  unsigned Length() const { return m_Length; }
  void SetLength(unsigned n) {
    m_Length = n;
    m_Text[n] = '\0';
  }

 private:
  char m_Local[72];
  char* m_Text;
  unsigned m_Length;
};

// The runtime's text of a finite floating-point value made to read as one:
// a '.' goes after a bare integer, and a three-digit exponent with a leading
// 0 loses that 0; the field width stays as it was.
void AdjustReal(pnt_NumberText& t, unsigned w) {
  char* s = t.Text();
  unsigned n = t.Length();
  bool hasPoint = std::memchr(s, '.', n) != nullptr;
  char* e = static_cast<char*>(std::memchr(s, 'e', n));
  if (!hasPoint && !e) {
    s[n] = '.';
    t.SetLength(n + 1);
    // A leading blank is padding and pays for the point: 3 in width 5 is "    3", then "    3.",
    // then "   3.".
    if (s[0] == ' ') {
      std::memmove(s, s + 1, n);
      t.SetLength(n);
    }
    return;
  }
  if (n <= 3 || !e) return;
  char* digits = e + 1;
  if (*digits == '+' || *digits == '-') ++digits;
  // Only an exponent of exactly three digits is shortened: "1e+005" becomes "1e+05", while
  // "1e+100" and "1e+05" stay.
  if (s + n - digits != 3 || digits[0] != '0') return;
  std::memmove(digits, digits + 1, size_t(s + n - digits));  // with the NUL
  --n;
  // Gives the lost column back as a blank in front, so "  1e+005" in width 8 becomes "   1e+05".
  if (w != 0) {
    std::memmove(s + 1, s, n + 1);
    s[0] = ' ';
    ++n;
  }
  t.SetLength(n);
}

}  // namespace

// Keeps a pointer to the stream, which must outlive the printer. The depth starts above the line
// depth, so a conditional break on the first line is a candidate and not yet a forced break.
pnt_PrettyPrint::pnt_PrettyPrint(aio_ostream& out, unsigned width, unsigned indent)
    : m_Out(&out),
      m_Width(width),
      m_Indent(indent),
      m_Cells(kQueueCells),
      m_Candidates(width < kFirstCandidates ? width : kFirstCandidates),
      m_CellsEmitted(0),
      m_CharsPrinted(0),
      m_CellsWritten(0),
      m_CharsWritten(0),
      m_Depth(1),
      m_LineDepth(0),
      m_IndentLevel(0),
      m_AtLineStart(true) {}

// Writes nothing out: text still queued has to be flushed before the object ends.
pnt_PrettyPrint::~pnt_PrettyPrint() {}

void pnt_PrettyPrint::Flush() {
  EmitAll();
  m_Out->put('\n');
  m_Out->flush();
}

// Starts layout afresh at the outermost group with no indent. Cells already queued stay queued
// with the level they were stored with, but lose their break candidates.
void pnt_PrettyPrint::SetWidth(unsigned width) {
  m_Width = width;
  m_Candidates.Clear();
  m_Depth = 1;
  m_LineDepth = 0;
  m_IndentLevel = 0;
  m_Out->put('\n');
  m_AtLineStart = true;
}

void pnt_PrettyPrint::Feed(char const* text) { prettyprint(text, unsigned(std::strlen(text))); }

void pnt_PrettyPrint::prettyprint(char const* text, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    char const ch = text[i];
    if (ch == '\n') {
      ForcedBreak();
      continue;
    }
    // A code counts only when both characters come in one call. An escape at the end of the text,
    // or before an unknown letter, is queued as an ordinary character.
    if (ch == kEsc && i + 1 < n) {
      bool code = true;
      switch (text[i + 1]) {
        case '{':
          ++m_Depth;
          break;
        case '}':
          // Held at 0, as the indent level is, when codes are unbalanced.
          if (m_Depth > 0) --m_Depth;
          // A line broken inside the closed group counts as broken in the enclosing one: after a
          // break at depth 3, closing to depth 2 leaves the line depth at 2, so a conditional
          // break there is forced.
          if (m_LineDepth > m_Depth) m_LineDepth = m_Depth;
          break;
        case 't':
          ++m_IndentLevel;
          break;
        case 'u':
          if (m_IndentLevel > 0) --m_IndentLevel;
          break;
        case 'n':
          ForcedBreak();
          break;
        case 'o':
          OptionalBreakAt();
          break;
        case 'c':
          ConditionalBreakAt();
          break;
        default:
          code = false;
          break;
      }
      if (code) {
        ++i;
        continue;
      }
    }
    Character(ch);
  }
}

void pnt_PrettyPrint::ForcedBreak() {
  m_Candidates.Clear();
  // Set before the queue is emitted, because Emit compares queued conditional breaks with it: at
  // depth 2, one of level 2 becomes a newline and one of level 3 prints nothing.
  m_LineDepth = m_Depth;
  m_Cells.PushBack(Cell{m_Depth, kEsc, 'n'});
  ++m_CellsWritten;
  EmitAll();
}

// Drops the newer candidates of deeper groups and the earlier optional
// breaks of this group, back to its nearest conditional break.
void pnt_PrettyPrint::OptionalBreakAt() {
  while (!m_Candidates.IsEmpty()) {
    Candidate const& c = m_Candidates.PeekFront();
    if (c.m_Depth > m_Depth || (c.m_Depth == m_Depth && !c.m_Conditional)) {
      m_Candidates.PopFront();
    } else {
      break;
    }
  }
  // No cell is queued for an optional break; the position alone says how many cells go before it.
  m_Candidates.PushFront(Candidate{m_CellsWritten, m_Depth, false});
}

// At the line depth it is a forced break.
void pnt_PrettyPrint::ConditionalBreakAt() {
  if (m_LineDepth == m_Depth) {
    ForcedBreak();
    return;
  }
  while (!m_Candidates.IsEmpty() && m_Candidates.PeekFront().m_Depth > m_Depth) m_Candidates.PopFront();
  m_Cells.PushBack(Cell{m_Depth, kEsc, 'c'});
  ++m_CellsWritten;
  // Recorded after its cell is pushed, so emitting up to this position includes the cell that
  // writes the newline.
  m_Candidates.PushFront(Candidate{m_CellsWritten, m_Depth, true});
}

void pnt_PrettyPrint::Character(char ch) {
  // A full line breaks at the oldest candidate beyond what is printed; when
  // the text held after that break still fills the new line, it breaks
  // again, and is cut where no candidate is left.
  while (uint64_t(m_Indent) * m_IndentLevel + (m_CharsWritten - m_CharsPrinted) >= m_Width) {
    bool chosen = false;
    Candidate c{};
    while (!m_Candidates.IsEmpty()) {
      c = m_Candidates.PopBack();
      // Must be set before Emit, which uses it to decide which queued conditional breaks become
      // newlines.
      m_LineDepth = c.m_Depth;
      // A position at or below the emitted count lies in text already printed, where no break can
      // go.
      if (c.m_Position > m_CellsEmitted) {
        chosen = true;
        break;
      }
    }
    if (chosen) {
      // With width 10 and no indent, "hello ", an optional break and "worl" fill the line. The 'd'
      // then finds position 6, six cells go out with a newline, and 4 characters remain held.
      Emit(c.m_Position - m_CellsEmitted);
      // A conditional break has written its newline through its own cell.
      if (!c.m_Conditional) {
        m_Out->put('\n');
        m_AtLineStart = true;
      }
      // The group that held the candidate may have closed since it was recorded.
      if (m_LineDepth > m_Depth) m_LineDepth = m_Depth;
    } else {
      // Nowhere to break: cut here; the rest starts at column 0.
      EmitAll();
      m_Out->put('\n');
      // Must leave the loop: an indent of 4 at level 3 is 12 columns, which alone keeps the
      // condition true for width 10.
      break;
    }
  }
  // The level of a character cell is the indent level; that of a break cell is the group depth.
  m_Cells.PushBack(Cell{m_IndentLevel, ch, 0});
  ++m_CellsWritten;
  ++m_CharsWritten;
}

void pnt_PrettyPrint::Emit(uint64_t cells) {
  for (; cells > 0 && !m_Cells.IsEmpty(); --cells) {
    Cell const cell = m_Cells.PopFront();
    ++m_CellsEmitted;
    if (cell.m_Code == 'n' || (cell.m_Code == 'c' && cell.m_Level <= m_LineDepth)) {
      m_Out->put('\n');
      m_AtLineStart = true;
    } else if (cell.m_Code == 0) {
      // The indent waits for the line's first character and uses that character's level, so an
      // empty line gets no blanks.
      if (m_AtLineStart) {
        Spaces(uint64_t(m_Indent) * cell.m_Level);
        m_AtLineStart = false;
      }
      ++m_CharsPrinted;
      m_Out->put(cell.m_Ch);
    }
  }
}

void pnt_PrettyPrint::Spaces(uint64_t n) {
  while (n > 0) {
    unsigned run = n < kBlankRun ? unsigned(n) : kBlankRun;
    m_Out->write(kBlanks, int32_t(run));
    n -= run;
  }
}

void pnt_PrettyPrint::Print(char const* text) {
  if (text) Feed(text);
}

// A lone escape character is printed as it is, since no code letter follows it; '\n' still forces
// a break.
void pnt_PrettyPrint::Print(char c) { prettyprint(&c, 1); }

void pnt_PrettyPrint::Print(unsigned char value, unsigned w) { Print(unsigned(value), w); }

void pnt_PrettyPrint::Print(short value, unsigned w) { Print(int(value), w); }

void pnt_PrettyPrint::Print(unsigned short value, unsigned w) { Print(unsigned(value), w); }

void pnt_PrettyPrint::Print(int value, unsigned w) {
  pnt_NumberText t;
  t.Format("%*i", Field(w), value);  // a width of 0 pads nothing
  prettyprint(t.Text(), t.Length());
}

void pnt_PrettyPrint::Print(unsigned int value, unsigned w) {
  pnt_NumberText t;
  t.Format("%*u", Field(w), value);  // a width of 0 pads nothing
  prettyprint(t.Text(), t.Length());
}

void pnt_PrettyPrint::Print(void* value, unsigned w) {
  pnt_NumberText t;
  uintptr_t const address = reinterpret_cast<uintptr_t>(value);
  // Here w is the least number of digits, not a field width: 8 gives "0x0000001f" for address
  // 0x1f.
  if (w) {
    t.Format("0x%.*" PRIxPTR, Field(w), address);
  } else {
    t.Format("0x%" PRIxPTR, address);
  }
  prettyprint(t.Text(), t.Length());
}

// A float reaches printf as a double either way.
void pnt_PrettyPrint::Print(float value, unsigned w, unsigned p) { Print(double(value), w, p); }

void pnt_PrettyPrint::Print(double value, unsigned w, unsigned p) {
  pnt_NumberText t;
  // The precision counts only along with a width. Without one, "%g" gives six significant digits,
  // so 1234567 prints as "1.23457e+06".
  if (w) {
    t.Format("%*.*g", Field(w), Field(p), value);
  } else {
    t.Format("%g", value);
  }
  // inf and nan keep the runtime's text.
  if (std::isfinite(value)) AdjustReal(t, w);
  prettyprint(t.Text(), t.Length());
}

// The break belongs to the inner group, so a later optional or conditional break of the enclosing
// group drops it as a candidate.
void pnt_PrettyPrint::PrintPtr(unsigned p) {
  pnt_NumberText t;
  t.Format("<PointerAt %u> ", p);
  *this << OpenIndentedGroup << t.Text() << OptionalBreak << CloseIndentedGroup;
}

void pnt_PrettyPrint::PrintMarker(unsigned m) {
  pnt_NumberText t;
  t.Format("<Marker %u>= ", m);
  *this << OpenIndentedGroup << t.Text() << OptionalBreak << CloseIndentedGroup;
}

// Writes a heading such as "a.cpp.12: " and leaves an indent and a group open, which EndDebug
// closes.
void pnt_PrettyPrint::StartDebug(char const* file, int line) {
  pnt_NumberText t;
  t.Format("%i", line);
  // Print accepts a null file name; Feed would take its length.
  Print(file);
  Feed(".");
  prettyprint(t.Text(), t.Length());
  Feed(": ");
  Feed(kNewLine);
  Feed(kIndent);
  Feed(kOpenGroup);
}

void pnt_PrettyPrint::EndDebug() {
  // This break prints all that is held; Flush then adds its own newline, which leaves a blank line
  // after the block.
  Feed(kNewLine);
  Feed(kCloseGroup);
  Feed(kUnindent);
  Flush();
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(char const* text) {
  Print(text);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(char c) {
  Print(c);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(bool b) {
  Print(b ? 'T' : 'F');
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(unsigned char value) {
  Print(value, 0u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(short value) {
  Print(value, 0u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(unsigned short value) {
  Print(value, 0u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(int value) {
  Print(value, 0u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(unsigned int value) {
  Print(value, 0u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(void* value) {
  Print(value, 0u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(float value) {
  Print(value, 0u, 6u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::operator<<(double value) {
  Print(value, 0u, 15u);
  return *this;
}

pnt_PrettyPrint& pnt_PrettyPrint::OpenGroup(pnt_PrettyPrint& p) {
  p.Feed(kOpenGroup);
  return p;
}

pnt_PrettyPrint& pnt_PrettyPrint::CloseGroup(pnt_PrettyPrint& p) {
  p.Feed(kCloseGroup);
  return p;
}

pnt_PrettyPrint& pnt_PrettyPrint::OptionalBreak(pnt_PrettyPrint& p) {
  p.Feed(kOptionalBreak);
  return p;
}

pnt_PrettyPrint& pnt_PrettyPrint::OpenIndentedGroup(pnt_PrettyPrint& p) {
  p.Feed(kIndent);
  p.Feed(kOpenGroup);
  return p;
}

// Undoes OpenIndentedGroup in reverse order; an unmatched call would shift the depth and indent of
// later text.
pnt_PrettyPrint& pnt_PrettyPrint::CloseIndentedGroup(pnt_PrettyPrint& p) {
  p.Feed(kCloseGroup);
  p.Feed(kUnindent);
  return p;
}

pnt_PrettyPrint& pnt_PrettyPrint::SpaceBreak(pnt_PrettyPrint& p) {
  // The blank comes before the break, so it ends the old line and does not begin the new one.
  p.Feed(" ");
  p.Feed(kOptionalBreak);
  return p;
}

pnt_PrettyPrint& pnt_PrettyPrint::Indent(pnt_PrettyPrint& p) {
  p.Feed(kIndent);
  return p;
}

pnt_PrettyPrint& pnt_PrettyPrint::Unindent(pnt_PrettyPrint& p) {
  p.Feed(kUnindent);
  return p;
}

pnt_PrettyPrint& pnt_PrettyPrint::NewLine(pnt_PrettyPrint& p) {
  p.Feed(kNewLine);
  return p;
}

pnt_PrettyPrint& endl(pnt_PrettyPrint& p) {
  p.Flush();
  return p;
}

pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, char c) { return p << c; }
pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, short value) { return p << value; }
pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, int value) { return p << value; }
pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, float value) { return p << value; }
pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, double value) { return p << value; }
