#ifndef UTI_UTI_NUMFORMAT_H
#define UTI_UTI_NUMFORMAT_H

#include "cow/cow_String.h"
#include "typ/plintor_api.h"
#include "uti/uti_FormatEnum.h"

// How a number is shown to users: a kind, a precision p, a rounding to r
// decimals first (none when r is 0, skipped when r is negative) and whether
// the text keeps its blanks. Texts do not depend on the host's locale.
//
//   automatic    the G conversion with p digits in a field of p+6, a point
//                added when the text has none: "      1.E+010"
//   scientific   the E conversion with p digits in a field of p+6: " 1.23450E+003"
//   engineering  mantissa of 1 to 3 integer digits, exponent a multiple of 3,
//                in a column of 2p+5 whose points stand at place p+1:
//                "      1.23456E+03"; zeros after the point are dropped when
//                the value has no more digits than are shown ("      5.         ")
//
// Exponents of the automatic and scientific kinds have at least three
// digits, the engineering kind's at least two. A precision below 1 counts
// as 1. Infinities and NaN read "INF", "-INF", "NAN" in the automatic and
// scientific kinds and "inf", "-inf", "nan" in the engineering column.
class PLINTOR_API uti_NumFormat {
 public:
  // Engineering, precision 6, no rounding, blanks kept.
  uti_NumFormat();
  // The kind, precision 6, no rounding, blanks kept.
  explicit uti_NumFormat(uti_FormatEnum format);
  uti_NumFormat(uti_NumFormat const& o) = default;
  uti_NumFormat& operator=(uti_NumFormat const& o) = default;
  ~uti_NumFormat() = default;

  uti_FormatEnum GetNumFormat() const { return m_Format; }
  int GetPrecision() const { return m_Precision; }
  int GetRoundDecimals() const { return m_RoundDecimals; }
  bool GetKeepBlanks() const { return m_KeepBlanks; }
  // Each stores its field as given and returns it.
  uti_FormatEnum SetNumFormat(uti_FormatEnum format) { return m_Format = format; }
  int SetPrecision(int precision) { return m_Precision = precision; }
  int SetRoundDecimals(int decimals) { return m_RoundDecimals = decimals; }
  bool SetKeepBlanks(bool keep) { return m_KeepBlanks = keep; }

  // The text of the value; "Format Error" for an unknown kind.
  cow_String Format(double value) const;
  cow_String Format(float value) const;

  // The value as displayed: the text of Format read back as atof reads it.
  double FormatDigits(double value) const;
  float FormatDigits(float value) const;
  // The value as displayed, held to [lower, upper].
  double FormatDigits(double value, double lower, double upper) const;

 private:
  // The text of the rounded value in the kind, trimmed unless blanks are kept.
  template <class Real>
  PLINTOR_HIDDEN cow_String FormatValue(Real value) const;
  cow_String FormatAutomatic(double value) const;
  cow_String FormatAutomatic(float value) const;
  cow_String FormatEngineering(double value) const;
  cow_String FormatEngineering(float value) const;
  cow_String FormatScientific(double value) const;
  cow_String FormatScientific(float value) const;

  uti_FormatEnum m_Format;
  int m_Precision;
  int m_RoundDecimals;
  bool m_KeepBlanks;
};

#endif
