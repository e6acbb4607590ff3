#ifndef UTL_UTL_STREAM_H
#define UTL_UTL_STREAM_H

#include <cstddef>

#include "cow/cow_String.h"
#include "typ/plintor_api.h"

class aio_ostream;

// Text and numbers onto an output stream (not owned), with optional line
// breaks and fixed number formats.
//
// Optional breaks: after OptionalLineBreak, text is held back while the held
// text, the new text and the characters written since the last reset fit in
// the line width; the first text that does not fit starts a new line, which
// takes the held text and then the new one. Unbroken output flushes the
// target every 501 characters.
//
// Numbers: integers as printf's "%*i"/"%u" give them; reals as "%*.*g" with
// FixNumericString applied, so that they always carry a point or an
// exponent. Any width and precision print whole.
class PLINTOR_API utl_Stream {
 public:
  utl_Stream(aio_ostream& stream, int lineWidth, int floatPrecision, int doublePrecision);
  // Writes nothing: held text is dropped.
  ~utl_Stream();

  void Print(char const* text);
  void Print(cow_String const& text);
  // Width 0: as wide as needed.
  void Print(int value, int width);
  void Print(unsigned int value, int width);
  // Width 0: as wide as needed; precision 0: "%g"'s own (6) with width 0,
  // else one significant digit. Inside a utl_StreamSmallReal, a magnitude
  // below its threshold prints as 0.
  void Print(double value, int width, int precision);
  void Print(float value, int width, int precision);

  // Ends the line: the held text, then a newline; the target is flushed.
  void LineBreak();
  // A place where the line may break; a second one in a row writes the
  // text held since the first.
  void OptionalLineBreak();
  // Writes the held text (no newline) and flushes the target; a pending
  // break stays pending.
  void Flush();

  // Gives a formatted real its point or two-digit exponent, in place, in a
  // buffer of size bytes:
  //  - a text with neither '.' nor 'e' gets a '.' appended, and loses a
  //    leading blank so that the field keeps its width ("  42" -> " 42.");
  //    with no room for one more character it stays unchanged;
  //  - a three-digit exponent whose first digit is 0 loses that 0
  //    ("1e+005" -> "1e+05"), and with a width other than 0 the text is
  //    shifted right behind a blank to keep the field's width.
  static void FixNumericString(char* text, int width, size_t size);

 private:
  friend class utl_StreamSmallReal;
  friend utl_Stream& operator<<(utl_Stream& stream, double value);
  friend utl_Stream& operator<<(utl_Stream& stream, float value);

  PLINTOR_HIDDEN void PrintReal(double value, bool small, int width, int precision);

  aio_ostream* m_Stream;
  int m_LineWidth;
  bool m_BreakPending;
  cow_String m_Held;
  bool m_SmallReal;
  double m_SmallRealThreshold;
  int m_FloatPrecision;
  int m_DoublePrecision;
  int m_Count;
};

PLINTOR_API utl_Stream& operator<<(utl_Stream& stream, char const* text);
PLINTOR_API utl_Stream& operator<<(utl_Stream& stream, cow_String const& text);
PLINTOR_API utl_Stream& operator<<(utl_Stream& stream, int value);
PLINTOR_API utl_Stream& operator<<(utl_Stream& stream, unsigned int value);
// With the stream's default precisions.
PLINTOR_API utl_Stream& operator<<(utl_Stream& stream, double value);
PLINTOR_API utl_Stream& operator<<(utl_Stream& stream, float value);
PLINTOR_API utl_Stream& operator<<(utl_Stream& stream, utl_Stream& (*manipulator)(utl_Stream&));

// LineBreak, as a manipulator.
PLINTOR_API utl_Stream& endl(utl_Stream& stream);

#endif
