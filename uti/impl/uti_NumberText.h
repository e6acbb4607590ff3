#ifndef UTI_IMPL_UTI_NUMBERTEXT_H
#define UTI_IMPL_UTI_NUMBERTEXT_H

#include <string>

// The printf conversions and the atof read-back that number formats and
// report tables are built on, made with std::to_chars and std::from_chars so
// that no locale takes part. Every text is as long as it needs to be.
class uti_NumberText {
 public:
  // "%.*f": decimals behind the point (at least 0).
  static void AppendFixed(std::string& out, double value, int decimals);
  // "%.*g" (or "%.*G" when upper): at least one significant digit.
  static void AppendGeneral(std::string& out, double value, int digits, bool upper);
  // "%.*E": digits behind the point (at least 0).
  static void AppendScientific(std::string& out, double value, int decimals);
  // The shortest text that reads back as the same value ("0.1", "1e+20").
  static void AppendShortest(std::string& out, double value);
  static void AppendShortest(std::string& out, float value);

  // Gives an exponent of two digits ("E+10", "e-05") a third one ("E+010").
  static void WidenExponent(std::string& text);

  // The number at the start of the text as atof reads it: leading white
  // space skipped, an optional sign, the longest prefix that is a decimal or
  // hexadecimal number, "inf", "infinity" or "nan"; 0 when there is none.
  // Out of range gives an infinity or a zero of the text's sign.
  static double Read(char const* text);
};

#endif
