// The cow_String form of atr_TranslateFormat (typ/atr_TranslateFormat.h),
// defined here because typ lies below cow.
#include "cow/cow_String.h"
#include "typ/atr_TranslateFormat.h"
#include "vessik/atr_translate.h"

atr_String atr_TranslateFormat(char const* format, cow_String a1) {
  atr_translate t(format);
  atr_SubstituteFormat(t, 1, a1);
  return t.Result();
}
