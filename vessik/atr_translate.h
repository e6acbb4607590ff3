#ifndef VESSIK_ATR_TRANSLATE_H
#define VESSIK_ATR_TRANSLATE_H

#include <cstdint>

#include "vessik/atr_String.h"
#include "vessik/vessik_api.h"

// Translator of one message text. There are no catalogues: the text is its
// own translation, and Result fills its placeholders with the values given
// through atr_SubstituteFormat.
//
// Placeholders: '%', an optional argument number and '$', an optional 'l',
// and one of s, d, i, u. "%s" (and "%d", "%i", "%u") take the values 1, 2, 3
// ... in the order these unnumbered placeholders appear; "%2$s" takes value
// 2 wherever it stands. Any value fills any of these conversions (a number
// was turned into its decimal text when it was given). "%%" is one '%'.
// A placeholder whose value was not given, and any other '%' sequence, is
// left as written. Values that no placeholder names are ignored. The text is
// never handed to printf.
class VESSIK_API atr_translate {
 public:
  explicit atr_translate(char const* text);
  ~atr_translate();
  atr_translate(atr_translate const&) = delete;
  atr_translate& operator=(atr_translate const&) = delete;

  // Gives value n (from 1); a later value for the same n replaces it.
  void SetArgument(int32_t n, atr_String const& value);
  atr_String Result() const;

 private:
  atr_String m_Format;
  atr_String* m_Values;  // m_Values[n - 1]; null rep when not given
  bool* m_Given;
  int32_t m_Count;
};

// Fill argument n (from 1) of a translator; null texts read "".
VESSIK_API void atr_SubstituteFormat(atr_translate& t, int n, char const* value);
VESSIK_API void atr_SubstituteFormat(atr_translate& t, int n, atr_StringBase const& value);
VESSIK_API void atr_SubstituteFormat(atr_translate& t, int n, int value);
VESSIK_API void atr_SubstituteFormat(atr_translate& t, int n, unsigned int value);

#endif
