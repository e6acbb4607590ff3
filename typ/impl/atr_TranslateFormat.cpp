/*
 * Builds a message by constructing an atr_translate from the format, substituting arguments by
 * their 1-based position, and taking Result last, once they are all in.
 */
#include "typ/atr_TranslateFormat.h"

#include "vessik/atr_translate.h"

// The temporary lives until the end of the return expression, so Result still has its object.
atr_String atr_TranslateFormat(char const* format) { return atr_translate(format).Result(); }

atr_String atr_TranslateFormat(char const* format, char const* a1) {
  atr_translate t(format);
  atr_SubstituteFormat(t, 1, a1);
  return t.Result();
}

atr_String atr_TranslateFormat(char const* format, char const* a1, char const* a2) {
  atr_translate t(format);
  atr_SubstituteFormat(t, 1, a1);
  atr_SubstituteFormat(t, 2, a2);
  return t.Result();
}

atr_String atr_TranslateFormat(char const* format, char const* a1, char const* a2, char const* a3) {
  atr_translate t(format);
  atr_SubstituteFormat(t, 1, a1);
  atr_SubstituteFormat(t, 2, a2);
  atr_SubstituteFormat(t, 3, a3);
  return t.Result();
}
