#ifndef PNT_PNT_PRETTYPRINT_H
#define PNT_PNT_PRETTYPRINT_H

#include <cstdint>

#include "pnt/pnt_Buffer.h"
#include "typ/mem_AllocationOperators.h"
#include "typ/plintor_api.h"
#include "vessik/aio_ostream.h"

// Writes text to an output stream in lines no wider than a set width. The
// text carries in-band control codes, each the escape byte 0x1B and a letter:
//   ESC {  open group          ESC }  close group
//   ESC t  indent one level    ESC u  unindent one level
//   ESC n  forced break        ESC o  optional break
//   ESC c  conditional break: breaks when its group breaks
// '\n' is a forced break too; an escape byte followed by any other byte is
// an ordinary character. The characters of the current line are held back
// until the line ends; a full line breaks at the latest optional break of
// its outermost group, and each new line is indented by the indent level of
// its first character times the indent.
//
// One printer is used by one thread at a time; it has no lock.
class PLINTOR_API pnt_PrettyPrint : public mem_AllocationOperators {
 public:
  typedef pnt_PrettyPrint& (*Manipulator)(pnt_PrettyPrint&);

  // width: line width in columns (at least 1); indent: spaces per level.
  pnt_PrettyPrint(aio_ostream& out, unsigned width, unsigned indent);
  pnt_PrettyPrint(pnt_PrettyPrint const&) = delete;
  pnt_PrettyPrint& operator=(pnt_PrettyPrint const&) = delete;
  // Pending text is dropped, not printed.
  ~pnt_PrettyPrint();

  // Prints everything pending, then '\n', and flushes the stream.
  void Flush();

  // Sets the width and starts afresh: no break candidates, depth 1, indent
  // level 0. Writes '\n' to the stream; pending text stays pending.
  void SetWidth(unsigned width);

  // The text up to its NUL; a null text prints nothing.
  void Print(char const* text);
  void Print(char c);

  // Numbers as the runtime's printf writes them, right-aligned in a field of
  // width w; w = 0 means no field. A pointer prints as "0x" and at least w
  // hexadecimal digits. Floating-point values use w and the precision p when
  // w is not 0 and "%g" otherwise; a finite result without a point or an
  // exponent gets a '.' appended ("5."), keeping the field width. Widths and
  // precisions above 1024 count as 1024.
  void Print(unsigned char value, unsigned w);
  void Print(short value, unsigned w);
  void Print(unsigned short value, unsigned w);
  void Print(int value, unsigned w);
  void Print(unsigned int value, unsigned w);
  void Print(void* value, unsigned w);
  void Print(float value, unsigned w, unsigned p);
  void Print(double value, unsigned w, unsigned p);

  // "<PointerAt p> " / "<Marker m>= ", each an indented group ending in an
  // optional break.
  void PrintPtr(unsigned p);
  void PrintMarker(unsigned m);

  // Heads a debug section with "file.line: " and a line end, and opens an
  // indented group; EndDebug closes it and flushes.
  void StartDebug(char const* file, int line);
  void EndDebug();

  pnt_PrettyPrint& operator<<(Manipulator f) { return f(*this); }
  pnt_PrettyPrint& operator<<(char const* text);
  pnt_PrettyPrint& operator<<(char c);
  // 'T' or 'F'.
  pnt_PrettyPrint& operator<<(bool b);
  // Numbers with no field width; float with precision 6, double 15 (which
  // "%g" then ignores).
  pnt_PrettyPrint& operator<<(unsigned char value);
  pnt_PrettyPrint& operator<<(short value);
  pnt_PrettyPrint& operator<<(unsigned short value);
  pnt_PrettyPrint& operator<<(int value);
  pnt_PrettyPrint& operator<<(unsigned int value);
  pnt_PrettyPrint& operator<<(void* value);
  pnt_PrettyPrint& operator<<(float value);
  pnt_PrettyPrint& operator<<(double value);

  // Manipulators that write control codes.
  static pnt_PrettyPrint& OpenGroup(pnt_PrettyPrint& p);           // ESC {
  static pnt_PrettyPrint& CloseGroup(pnt_PrettyPrint& p);          // ESC }
  static pnt_PrettyPrint& OptionalBreak(pnt_PrettyPrint& p);       // ESC o
  static pnt_PrettyPrint& OpenIndentedGroup(pnt_PrettyPrint& p);   // ESC t, ESC {
  static pnt_PrettyPrint& CloseIndentedGroup(pnt_PrettyPrint& p);  // ESC }, ESC u
  static pnt_PrettyPrint& SpaceBreak(pnt_PrettyPrint& p);          // " ", ESC o
  static pnt_PrettyPrint& Indent(pnt_PrettyPrint& p);              // ESC t
  static pnt_PrettyPrint& Unindent(pnt_PrettyPrint& p);            // ESC u
  static pnt_PrettyPrint& NewLine(pnt_PrettyPrint& p);             // ESC n

 private:
  // One item of output: a character written at an indent level, or a break
  // ('n' or 'c') written at a group depth.
  struct Cell {
    unsigned m_Level;
    char m_Ch;
    char m_Code;
  };
  // A place where the line may break, after the first m_Position cells.
  struct Candidate {
    uint64_t m_Position;
    unsigned m_Depth;
    bool m_Conditional;
  };

  // Feeds n bytes of text with control codes; every output goes through it.
  void prettyprint(char const* text, unsigned n);
  PLINTOR_HIDDEN void Feed(char const* text);
  PLINTOR_HIDDEN void ForcedBreak();
  PLINTOR_HIDDEN void OptionalBreakAt();
  PLINTOR_HIDDEN void ConditionalBreakAt();
  PLINTOR_HIDDEN void Character(char ch);
  PLINTOR_HIDDEN void Emit(uint64_t cells);
  PLINTOR_HIDDEN void EmitAll() { Emit(m_Cells.Size()); }
  PLINTOR_HIDDEN void Spaces(uint64_t n);

  aio_ostream* m_Out;
  unsigned m_Width;
  unsigned m_Indent;
  pnt_Buffer<Cell> m_Cells;
  pnt_Buffer<Candidate> m_Candidates;
  uint64_t m_CellsEmitted;
  uint64_t m_CharsPrinted;
  uint64_t m_CellsWritten;
  uint64_t m_CharsWritten;
  unsigned m_Depth;
  unsigned m_LineDepth;
  unsigned m_IndentLevel;
  bool m_AtLineStart;
};

// Flush().
PLINTOR_API pnt_PrettyPrint& endl(pnt_PrettyPrint& p);

// One value, as the printer's output operator prints it.
PLINTOR_API pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, char c);
PLINTOR_API pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, short value);
PLINTOR_API pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, int value);
PLINTOR_API pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, float value);
PLINTOR_API pnt_PrettyPrint& pnt_prettyPrintGlobal(pnt_PrettyPrint& p, double value);

#endif
